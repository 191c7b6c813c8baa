// velk7: the design and emulation program. `velk7 SCRIPT` opens SCRIPT at start-up.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "command_line.h"
#include "editor/main_window.h"
#include "editor/options_file.h"

namespace {

int Answer(const velk::CommandLine& line) {
  std::fputs(line.out.toLocal8Bit().constData(), stdout);
  std::fputs(line.err.toLocal8Bit().constData(), stderr);
  return *line.exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer before any window system is reached; the
  // rest is read once Qt has taken its own options (-platform ...).
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  const velk::CommandLine early = velk::ReadCommandLine(raw, QDir::currentPath(), true);
  if (early.exit_status) return Answer(early);
  QApplication app(argc, argv);
  // The application's title; no display name, which Qt would append to every caption.
  QApplication::setApplicationName("Velk7");
  const velk::CommandLine line = velk::ReadCommandLine(QApplication::arguments().mid(1), QDir::currentPath());
  if (line.exit_status) return Answer(line);
  velk::TForm1 window(velk::OptionsPath());
  window.show();
  if (!line.script.isEmpty()) window.OpenScript(line.script);
  return app.exec();
}

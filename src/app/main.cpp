// velk7: the design and emulation program. `velk7 SCRIPT` opens SCRIPT at start-up.
#include <QApplication>

#include "editor/main_window.h"
#include "editor/options_file.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velk7");
  QApplication::setApplicationDisplayName("Velk7");
  velk::TForm1 window(velk::OptionsPath());
  window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.OpenScript(arguments.at(1));
  return app.exec();
}

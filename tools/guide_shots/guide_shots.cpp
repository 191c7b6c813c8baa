// velk_guide_shots OUTDIR: the user guide's pictures. Opens a copy of the demo
// in the program's main window, drives its windows scene by scene and writes
// a grab of the screen per picture into OUTDIR. Run on an X display of its
// own (scripts/guide_screenshots.sh uses Xvfb). Exit status 0 when every
// scene came up, 1 when one failed, 64 for a usage error.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "editor/main_window.h"
#include "guide_scenes.h"
#include "screen_shots.h"

namespace {

// The scenes take about ten seconds; a run that has not ended well after
// that hangs in a window.
constexpr std::chrono::seconds kDeadline{90};

// The demo's files into `to`, so that nothing the scenes write (the
// package, an Options.ini) lands in the repository.
bool CopyDemo(const QString& to) {
  const QDir demo(VELK_DEMO);
  if (!QDir().mkpath(to)) return false;
  for (const QString& name : demo.entryList(QDir::Files))
    if (!QFile::copy(demo.filePath(name), to + "/" + name)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velk7");
  const QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.size() != 1) {
    std::fputs("usage: velk_guide_shots OUTDIR\n", stderr);
    return 64;
  }
  const QDir out(arguments[0]);
  QTemporaryDir work(QDir::temp().filePath("velk-guide-XXXXXX"));
  const QString demo = work.filePath("demo");
  if (!QDir().mkpath(out.absolutePath()) || !work.isValid() || !CopyDemo(demo)) {
    std::fputs("guide_shots: cannot prepare the output folder or the demo's copy\n", stderr);
    return 1;
  }
  // A window that never came up, or a dialog nobody closed, must not hold CI.
  QTimer::singleShot(kDeadline, [] {
    std::fputs("guide_shots: the scenes did not end within their time\n", stderr);
    std::_Exit(1);
  });
  velk::TForm1 window(work.filePath("Options.ini"));
  velk::guide::ScreenShots shots(out);
  velk::guide::Stage stage{window, demo, shots};
  return velk::guide::RunGuideScenes(stage) == 0 ? 0 : 1;
}

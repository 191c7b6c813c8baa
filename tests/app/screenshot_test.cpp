// The running program on a real X display (Xvfb): a screenshot of the whole
// screen shows the demo's page as the preview draws it.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "editor/main_window.h"
#include "emulation/page_view.h"

namespace velk {

class ScreenshotTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void TheScreenShowsTheDemoPage() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X display (run through xvfb-run)");
    QTemporaryDir folder;
    TForm1 window(folder.filePath("Options.ini"));
    window.show();
    window.OpenScript(QString(VELK_DEMO) + "/scr.txt");
    window.SelectPage(3);
    const int until = window.cycles_shown() + 3;
    QTRY_VERIFY_WITH_TIMEOUT(window.cycles_shown() >= until, 10000);
    QTest::qWait(200);  // let the window system draw the last frame
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!screen.isNull());
    // Where the frame sits on the screen: the page view's origin plus its 10-pixel margin.
    const QPoint origin = window.page_view().viewport()->mapToGlobal(QPoint(10, 10));
    const QImage& frame = window.page_view().preview();
    int same = 0, compared = 0;
    for (int y = 0; y < 300; y += 7)
      for (int x = 0; x < 600; x += 7) {
        const QPoint at = origin + QPoint(x, y);
        if (!screen.rect().contains(at)) continue;
        ++compared;
        if (screen.pixel(at) == frame.pixel(x, y)) ++same;
      }
    QVERIFY2(compared > 1000, "the page view is off the screen");
    QVERIFY2(same == compared, qPrintable(QString("%1 of %2 pixels differ").arg(compared - same).arg(compared)));
  }

  // The window system shows the program's captions as they stand, with no
  // application name appended.
  void TheCaptionsAreExact() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X display (run through xvfb-run)");
    QTemporaryDir folder;
    QFile broken(folder.filePath("broken.txt"));  // a failed open shows the Log window too
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("RECTANGLE=STYLE:DOTTED;\nGREND;\nEND;\n");
    broken.close();
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    program.start(VELK7_BINARY, {broken.fileName()});
    QVERIFY(program.waitForStarted());
    QStringList names;
    QTRY_VERIFY_WITH_TIMEOUT((names = WindowNames()).contains("Log"), 10000);
    QVERIFY2(names.contains("KVX Velk Editor v0.58b"), qPrintable(names.join(" | ")));
    // The one window named after the program is Qt's hidden client leader.
    for (const QString& name : names) QVERIFY2(name == "Velk7" || !name.contains("Velk7"), qPrintable(name));
    program.kill();
    program.waitForFinished();
  }

 private:
  // The names of the display's windows, as xwininfo lists them.
  static QStringList WindowNames() {
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-tree"});
    xwininfo.waitForFinished();
    QStringList names;
    for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
      const qsizetype open = line.indexOf('"');
      const qsizetype close = line.indexOf("\": (");
      if (open >= 0 && close > open) names << line.mid(open + 1, close - open - 1);
    }
    return names;
  }
};

}  // namespace velk

QTEST_MAIN(velk::ScreenshotTest)
#include "screenshot_test.moc"

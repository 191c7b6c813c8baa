// The running program on a real X display (Xvfb): a screenshot of the whole
// screen shows the demo's page as the preview draws it.
#include <QGuiApplication>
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
};

}  // namespace velk

QTEST_MAIN(velk::ScreenshotTest)
#include "screenshot_test.moc"

// The page view on a screen scaled by two (CTest runs this program with
// QT_SCALE_FACTOR=2): at 100 % one pixel of the preview is one pixel of the
// screen, half a window unit.
#include <QScrollBar>
#include <QtTest>
#include <mutex>
#include <vector>

#include "emulation/page_view.h"
#include "emulation/render.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk {
namespace {

const QRgb kSurround = qRgb(0xAF, 0xAF, 0xAF);

// A picture whose every pixel tells where it is.
QImage Numbered(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
  return picture;
}

}  // namespace

class PageViewHiDpiTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { QVERIFY2(qFuzzyCompare(PageView().devicePixelRatioF(), 2.0), "run with QT_SCALE_FACTOR=2"); }

  // The render thread tags the picture with the ratio it was told; a picture
  // tagged otherwise (the window moved to another screen) is tagged by the view.
  void APreviewPixelIsAScreenPixel_data() {
    QTest::addColumn<double>("tagged");
    QTest::newRow("tagged by the render thread") << 2.0;
    QTest::newRow("tagged by the view") << 1.0;
  }
  void APreviewPixelIsAScreenPixel() {
    QFETCH(double, tagged);
    PageView view;
    view.resize(800, 500);
    view.show();
    QImage picture = Numbered(1025, 600);
    picture.setDevicePixelRatio(tagged);
    view.ShowPreview(picture);
    QCOMPARE(view.preview().devicePixelRatio(), 2.0);
    QCOMPARE(view.preview().deviceIndependentSize(), QSizeF(512.5, 300));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);  // 523 units wide with its margins
    const QImage screen = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), view.viewport()->size() * 2);
    QCOMPARE(screen.pixel(9, 9), kSurround);  // the margin: 10 screen pixels
    for (int y = 0; y < 600; y += 13)
      for (int x = 0; x < 1025; x += 11) QCOMPARE(screen.pixel(10 + x, 10 + y), picture.pixel(x, y));
    QCOMPARE(screen.pixel(10 + 1024, 10 + 599), picture.pixel(1024, 599));
    QCOMPARE(screen.pixel(10 + 1025, 10 + 599), kSurround);
    QCOMPARE(screen.pixel(10 + 1024, 10 + 600), kSurround);
  }

  void TheScrollBarsReachThePicturesFarMargin() {
    PageView view;
    view.resize(800, 500);
    view.show();
    QImage picture = Numbered(2050, 1200);  // 200 %
    picture.setDevicePixelRatio(2);
    view.ShowPreview(picture);
    const QSize units = view.viewport()->size();
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();
    QCOMPARE(across.maximum(), (2050 + 20) / 2 - units.width());
    QCOMPARE(down.maximum(), (1200 + 20) / 2 - units.height());
    across.setValue(across.maximum());
    down.setValue(down.maximum());
    const QImage screen = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner(units.width() * 2 - 11, units.height() * 2 - 11);  // 10 screen pixels from the edges
    QCOMPARE(screen.pixel(corner), picture.pixel(2049, 1199));
    QCOMPARE(screen.pixel(corner + QPoint(1, 1)), kSurround);
    QCOMPARE(screen.pixel(corner - QPoint(100, 50)), picture.pixel(1949, 1149));
  }

  void TheRenderThreadTagsItsPreview() {
    Project project;
    std::mutex model;
    QCOMPARE(OpenProject(project, VELK_DEMO "/scr.txt").code, 0);
    std::vector<RenderedCycle> cycles;
    QObject receiver;  // gone before the vector, and with it the cycles still queued for it
    Render render(project, model);
    connect(&render, &Render::CycleDone, &receiver, [&cycles](const RenderedCycle& cycle) { cycles.push_back(cycle); },
            Qt::QueuedConnection);
    render.SetDevicePixelRatio(PageView().devicePixelRatioF());
    render.start();
    QTRY_VERIFY_WITH_TIMEOUT(!cycles.empty(), 5000);
    QCOMPARE(cycles[0].preview.size(), QSize(1025, 600));
    QCOMPARE(cycles[0].preview.devicePixelRatio(), 2.0);
  }
};

}  // namespace velk

QTEST_MAIN(velk::PageViewHiDpiTest)
#include "page_view_hidpi_test.moc"

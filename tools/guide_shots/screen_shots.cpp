#include "screen_shots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <cstdio>

namespace velk::guide {
namespace {

bool OneColour(const QImage& image) {
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != first) return false;
  return true;
}

// Every visible window exposed, and the paint events its showing queued
// handed to the X server; false when a shown window never reached the screen.
bool Settle() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowHandle() && !QTest::qWaitForWindowExposed(window->windowHandle(), 2000))
      return false;
  QTest::qWait(150);  // the X server composes the posted buffers
  return true;
}

}  // namespace

bool ScreenShots::Take(const QString& name) {
  if (!Settle()) {
    std::fprintf(stderr, "guide_shots: %s: a window did not come up on the screen\n", qPrintable(name));
    return false;
  }
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB888);
  if (screen.isNull() || OneColour(screen)) {
    std::fprintf(stderr, "guide_shots: %s: the screen shows nothing\n", qPrintable(name));
    return false;
  }
  const QString path = folder_.filePath(name + ".png");
  if (!screen.save(path, "PNG")) {
    std::fprintf(stderr, "guide_shots: %s: cannot write %s\n", qPrintable(name), qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace velk::guide

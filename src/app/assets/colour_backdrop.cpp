/*
 * Draws the colour backdrop on the first call only and returns that same image on every later
 * call.
 */
#include "assets/colour_backdrop.h"

#include <QPainter>

namespace velk {
namespace {

constexpr int kSide = 26;
constexpr int kSquare = kSide / 2;

QImage DrawBackdrop() {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(QColor(0xFF, 0xFF, 0xFF));
  QPainter painter(&image);
  const QColor dark(0x50, 0x50, 0x50);
  // The 13-pixel squares at top right and bottom left are dark and the other two stay white, so
  // the tile repeats as a continuous checkerboard.
  painter.fillRect(kSquare, 0, kSquare, kSquare, dark);
  painter.fillRect(0, kSquare, kSquare, kSquare, dark);
  return image;
}

}  // namespace

const QImage& ColourBackdrop() {
  static const QImage backdrop = DrawBackdrop();
  return backdrop;
}

}  // namespace velk

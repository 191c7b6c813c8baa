/*
 * Builds the placeholder pixel by pixel on the first call only and returns that same image on
 * every later call.
 */
#include "assets/image_placeholder.h"

namespace velk {
namespace {

constexpr int kSide = 145;
constexpr int kSquare = 8;

QImage DrawPlaceholder() {
  QImage picture(kSide, kSide, QImage::Format_ARGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool frame = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
      // The 8-pixel squares alternate light and dark, and the one-pixel border is the most opaque.
      // All pixels are grey 128, with alpha 160 on the frame, 56 on light squares and 24 on dark
      // ones.
      const bool light = (x / kSquare + y / kSquare) % 2 == 0;
      const int alpha = frame ? 160 : light ? 56 : 24;
      picture.setPixel(x, y, qRgba(128, 128, 128, alpha));
    }
  return picture;
}

}  // namespace

const QImage& ImagePlaceholder() {
  static const QImage placeholder = DrawPlaceholder();
  return placeholder;
}

}  // namespace velk

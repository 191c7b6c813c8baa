#include "emulation/led_strip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "emulation/put_pixel.h"

namespace velk {
namespace {

constexpr int kStripWidth = 300;
constexpr int kStripHeight = 25;
constexpr int kPitch = 30;

// Our LED picture, 24 x 24: a round lamp, opaque, whose alpha fades over its
// last pixel.
QImage LedPicture() {
  QImage picture(24, 24, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const double d = std::hypot(x + 0.5 - 12, y + 0.5 - 12);
      const double edge = std::clamp(11 - d, 0.0, 1.0);
      picture.setPixel(x, y, qRgba(0, 0, 0, static_cast<int>(std::lround(edge * 255))));
    }
  return picture;
}

}  // namespace

QImage DrawLedStrip(const std::array<uint32_t, kLedCount>& colours, QColor face) {
  static const QImage led = LedPicture();
  QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
  strip.fill(face);
  for (size_t i = 0; i < colours.size(); ++i) {
    const uint32_t rgb = colours[i] & 0xFFFFFF;
    const int left = static_cast<int>(i) * kPitch;
    // The frame's own blend: the LED's colour as a colour word 0xAABBGGRR.
    const uint32_t word = (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
    for (int y = 0; y < led.height() && y < kStripHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(strip.scanLine(y)) + left;
      for (int x = 0; x < led.width(); ++x) BlendPixel(row[x], static_cast<uint32_t>(qAlpha(led.pixel(x, y))) << 24 | word);
    }
  }
  return strip;
}

}  // namespace velk

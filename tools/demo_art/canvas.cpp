/*
 * Paints anti-aliased shapes onto an RGBA picture whose colour and alpha are kept in two separate
 * byte planes. Shapes and paints are plain functions of a point, and the builders below return
 * lambdas that hold copies of their arguments, so they outlive the call that made them. Fill
 * measures each pixel's coverage, asks the paint for one colour and lays it over what is already
 * stored. Cut scales the stored alpha down by coverage. Each call reads what earlier calls left,
 * so call order decides what lies on top.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velk::art {
namespace {

// Samples per axis, so 16 per pixel: coverage moves in steps of 1/16.
constexpr int kSamples = 4;

// Clamps before rounding, so out-of-range results cannot wrap: 0.5 gives lround(127.5) = 128, and
// -0.1 gives 0.
uint8_t Byte(double part) { return static_cast<uint8_t>(std::lround(std::clamp(part, 0.0, 1.0) * 255)); }

}  // namespace

// Each byte is divided by 255, so 0x102030 gives r = 16/255, g = 32/255, b = 48/255.
Colour Rgb(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Both planes start zeroed, so every pixel is transparent black. Rows are stored top to bottom,
// with three colour bytes per pixel.
Canvas::Canvas(int width, int height) {
  picture_.width = width;
  picture_.height = height;
  picture_.rgb.assign(static_cast<size_t>(width * height) * 3, 0);
  picture_.alpha.assign(static_cast<size_t>(width * height), 0);
}

// Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel. For a Rect whose left edge is x =
// 10.5, pixel 10 has two of its four columns inside, so 8/16 = 0.5.
double Canvas::Coverage(const Shape& shape, int x, int y) const {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx)
      if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++inside;
  return static_cast<double>(inside) / (kSamples * kSamples);
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const double coverage = Coverage(shape, x, y);
      // Uncovered pixels stay exactly as they were, and the paint is not called for them.
      if (coverage == 0) continue;
      // The paint is sampled once, at the pixel centre, not once per coverage sample.
      const Colour c = paint(x + 0.5, y + 0.5);
      const size_t at = static_cast<size_t>(y * picture_.width + x);
      uint8_t* rgb = &picture_.rgb[at * 3];
      // "Over" with straight alpha.
      const double src = c.a * coverage;
      const double dst = picture_.alpha[at] / 255.0;
      // With an opaque colour at half coverage, src = 0.5. Over a transparent pixel out = 0.5.
      // Over an opaque pixel out = 0.5 + 1 * 0.5 = 1.
      const double out = src + dst * (1 - src);
      // out is 0 only when nothing was there and nothing is added. Skipping that case keeps mix
      // from dividing by zero.
      if (out <= 0) continue;
      // Each colour is weighted by its share of the alpha, then divided by out to get straight
      // alpha back. Over a transparent pixel dst = 0, so the result is exactly the paint's colour
      // whatever the coverage.
      const auto mix = [&](double s, uint8_t d) { return Byte((s * src + d / 255.0 * dst * (1 - src)) / out); };
      rgb[0] = mix(c.r, rgb[0]);
      rgb[1] = mix(c.g, rgb[1]);
      rgb[2] = mix(c.b, rgb[2]);
      picture_.alpha[at] = Byte(out);
    }
}

void Canvas::Fill(const Shape& shape, Colour colour) {
  Fill(shape, [colour](double, double) { return colour; });
}

void Canvas::Cut(const Shape& shape) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const size_t at = static_cast<size_t>(y * picture_.width + x);
      // Colour bytes are left alone. Full coverage gives alpha 0, and half coverage halves it.
      picture_.alpha[at] = Byte(picture_.alpha[at] / 255.0 * (1 - Coverage(shape, x, y)));
    }
}

Shape Rect(double left, double top, double width, double height) {
  // The left and top edges are inclusive and the right and bottom edges exclusive, so two rects
  // sharing an edge never both claim a sample.
  return [=](double x, double y) { return x >= left && x < left + width && y >= top && y < top + height; };
}

Shape RoundRect(double left, double top, double width, double height, double radius) {
  return [=](double x, double y) {
    if (x < left || x >= left + width || y < top || y >= top + height) return false;
    // dx and dy measure how far the point lies beyond a rectangle inset by the radius. They are
    // zero everywhere except the corner squares, so only corners test the circle. For example,
    // (0.5, 0.5) in RoundRect(0, 0, 20, 34, 5) gives 4.5² + 4.5² = 40.5 > 25, so that point is
    // outside.
    const double dx = std::max({left + radius - x, x - (left + width - radius), 0.0});
    const double dy = std::max({top + radius - y, y - (top + height - radius), 0.0});
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape Circle(double cx, double cy, double radius) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape Polygon(std::initializer_list<std::pair<double, double>> points) {
  const std::vector<std::pair<double, double>> p(points);
  return [p](double x, double y) {
    bool inside = false;
    // j trails i, so every edge from p[j] to p[i] is tested, including the closing edge from the
    // last point back to the first.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      const auto [xi, yi] = p[i];
      const auto [xj, yj] = p[j];
      // The edge must straddle y, and the strict comparison means horizontal edges never straddle,
      // so yj - yi is never zero here. Each edge crossed to the right of x flips the parity.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

Shape Minus(Shape outer, Shape inner) {
  // Moves both shapes into the new lambda.
  return [outer = std::move(outer), inner = std::move(inner)](double x, double y) { return outer(x, y) && !inner(x, y); };
}

Paint VerticalGradient(Colour top, Colour bottom, double y0, double y1) {
  return [=](double, double y) {
    // Clamping holds the end colours beyond y0 and y1. With y0 = 0 and y1 = 70, y = 35 gives f =
    // 0.5, halfway in all four parts, alpha included.
    const double f = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
    return Colour{top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f, top.b + (bottom.b - top.b) * f,
                  top.a + (bottom.a - top.a) * f};
  };
}

}  // namespace velk::art

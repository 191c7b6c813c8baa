#pragma once

#include <cstdint>
#include <functional>

#include "model/libraries.h"

namespace velk::art {

// A colour with straight (not premultiplied) alpha, each part 0..1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// Colour 0xRRGGBB, opaque unless told.
Colour Rgb(uint32_t rgb, double alpha = 1);

// A point's colour, for gradients; (x, y) in pixels of the picture.
using Paint = std::function<Colour(double x, double y)>;
// Whether a point lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

// A transparent picture that shapes are painted onto, each edge smoothed by
// 4 x 4 samples per pixel and laid over what is there.
class Canvas {
 public:
  Canvas(int width, int height);

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Colour colour);
  // Clears what the shape covers back to transparent, by its coverage.
  void Cut(const Shape& shape);

  const Picture& picture() const { return picture_; }

 private:
  double Coverage(const Shape& shape, int x, int y) const;

  Picture picture_;
};

// Shapes.
Shape Rect(double left, double top, double width, double height);
Shape RoundRect(double left, double top, double width, double height, double radius);
Shape Circle(double cx, double cy, double radius);
// A convex or concave polygon, by the even-odd rule.
Shape Polygon(std::initializer_list<std::pair<double, double>> points);
Shape Minus(Shape outer, Shape inner);

// A vertical gradient from `top` at y0 to `bottom` at y1.
Paint VerticalGradient(Colour top, Colour bottom, double y0, double y1);

}  // namespace velk::art

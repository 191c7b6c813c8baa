#pragma once

#include <cmath>

namespace velk {

// The display's quick atan2(y, x), good to about 0.01 radians, in single
// precision throughout: a = |y| + 1e-10; r = (x - a) / (x + a) about pi/4 when
// x >= 0, else r = (x + a) / (a - x) about 3 pi/4; 0.1963 r^3 - 0.9817 r +
// base, negated when y < 0. The ring's pixel angles depend on its exact bits.
inline float FastAtan2(float y, float x) {
  const float a = std::fabs(y) + 1e-10f;
  // Both quadrant forms are worked out and one is chosen, so that pixel loops
  // stay free of branches; the other's division may give an infinity, unused.
  const float right = (x - a) / (x + a);
  const float left = (x + a) / (a - x);
  const float r = x >= 0 ? right : left;
  const float base = x >= 0 ? 0.7853982f : 2.3561945f;
  const float angle = 0.1963f * r * r * r - 0.9817f * r + base;
  return y < 0 ? -angle : angle;
}

}  // namespace velk

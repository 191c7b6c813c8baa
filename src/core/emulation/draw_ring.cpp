#include "emulation/draw_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "emulation/fast_atan2.h"
#include "emulation/pixel_loop.h"
#include "emulation/put_pixel.h"
#include "emulation/ring_wedges.h"

namespace velk {
namespace {

// The distances the coverage compares a pixel's distance with, as floats.
struct RingLimits {
  float full_from;  // R - T + 1: full coverage from here ...
  float full_to;    // R - 1: ... to here; the outer edge fades out up to
  float outer;      // R
  float inner;      // R - T: the inner edge fades in from here to R - T + 1
};

// The coverage of a pixel at distance `delta`, tested in this order: the
// full band, the outer edge, the inner edge, else none. Branch-free, so that
// the run loop vectorises. Where an edge is chosen its product is positive
// and small (a few hundred at most, for radii past 2^24 whose limits round
// apart), so holding both products to 0..2^24 before their cuts changes no
// chosen coverage and keeps every cut defined.
inline int32_t Coverage(const RingLimits& ring, float delta) {
  constexpr float kHold = 16777216.0f;
  const auto fade_out = static_cast<int32_t>(std::min(std::max((ring.outer - delta) * 255.0f, 0.0f), kHold));
  const auto fade_in = static_cast<int32_t>(std::min(std::max((delta - ring.inner) * 255.0f, 0.0f), kHold));
  const bool full = (delta >= ring.full_from) & (delta < ring.full_to);
  const bool outer_edge = (delta >= ring.full_to) & (delta < ring.outer);
  const bool inner_edge = (delta >= ring.inner) & (delta < ring.full_from);
  const int32_t edge = outer_edge ? fade_out : inner_edge ? fade_in : 0;
  return full ? 255 : edge;
}

// The column offsets of one row (dy from the centre) that may have coverage:
// hole < |dx| <= reach. The bounds come from the radii in double precision,
// widened by a margin larger than the error of the single-precision distance
// (a few float roundings of values up to the radius), so that only pixels
// certain to have none are left out and the exact test decides the others.
struct RowSpan {
  int64_t hole;  // -1: no hole in this row
  int64_t reach;
};

struct SpanRadii {
  double outer;  // coverage 0 at and beyond this distance
  double inner;  // coverage 0 below this distance
};

bool RowSpanOf(const SpanRadii& radii, int64_t dy, RowSpan& span) {
  const double y = static_cast<double>(dy);
  const double reach_squared = radii.outer * radii.outer - y * y;
  if (reach_squared < 0) return false;
  span.reach = static_cast<int64_t>(std::floor(std::sqrt(reach_squared))) + 1;
  span.hole = -1;
  if (radii.inner > std::fabs(y))
    span.hole = static_cast<int64_t>(std::ceil(std::sqrt(radii.inner * radii.inner - y * y))) - 2;
  return true;
}

// Everything a ring pixel's colour depends on besides its offset.
struct RingRule {
  RingLimits limits;
  float first_angle;
  float last_angle;
  float value_angle;
  float value_wrap;  // value_angle + 360, for a value angle before -180
  bool before_minus_180;
  bool whole_arc;   // the arc holds every pixel angle
  bool whole_fill;  // ... and the value fills every one
  uint32_t filled_rgb;
  uint32_t unfilled_rgb;
  float filled_alpha;  // the colours' alphas as factors
  float unfilled_alpha;
};

// The arc test without branches, for the run loop.
inline bool OnArc(float start, float end, float angle) {
  return ((start < angle) & (angle < end)) | ((end > 180.0f) & (angle < end - 360.0f)) |
         ((start < -180.0f) & (angle > start + 360.0f));
}

// How a pixel's angle places it: on the arc or not, filled or not.
struct RingClass {
  bool on_arc;
  bool fill;
};

inline RingClass ClassOf(const RingRule& rule, float angle) {
  const bool on_arc = rule.whole_arc | OnArc(rule.first_angle, rule.last_angle, angle);
  const bool fill =
      rule.whole_fill | (OnArc(rule.first_angle, rule.value_angle, angle) & !(rule.before_minus_180 & (angle > rule.value_wrap)));
  return {on_arc, fill};
}

// The word a pixel of the class and coverage blends in: alpha 0 off the arc,
// which keeps the pixel exactly.
inline uint32_t RingWord(const RingRule& rule, RingClass place, int32_t coverage) {
  const float scale = place.fill ? rule.filled_alpha : rule.unfilled_alpha;
  // coverage x scale lies in 0..65280: the signed cut is the same and vectorises.
  const auto alpha = static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(coverage) * scale));
  return (place.on_arc ? alpha : 0u) << 24 | (place.fill ? rule.filled_rgb : rule.unfilled_rgb);
}

// Blends the `count` pixels from offset (first, dy) on into `out`, each by
// its own angle. No branch depends on the pixel, so the loop vectorises.
VELK_PIXEL_LOOP void PaintByAngle(uint32_t* out, int32_t first, int32_t count, int32_t dy, const RingRule rule) {
  const auto fy = static_cast<float>(dy);
  const float fy_squared = fy * fy;
  for (int32_t i = 0; i < count; ++i) {
    const auto fx = static_cast<float>(first + i);
    const int32_t coverage = Coverage(rule.limits, std::sqrt(fx * fx + fy_squared));
    const float angle = static_cast<float>(static_cast<double>(FastAtan2(-fx, -fy)) * -57.29577951308232);
    MixPixel(out[i], RingWord(rule, ClassOf(rule, angle), coverage));
  }
}

// The same for pixels on the arc that all share one colour, `rgb` with its
// alpha factor `scale`: only their coverage differs, and no angle is needed.
VELK_PIXEL_LOOP void PaintByCoverage(uint32_t* out, int32_t first, int32_t count, int32_t dy, const RingLimits limits, uint32_t rgb,
                     float scale) {
  const auto fy = static_cast<float>(dy);
  const float fy_squared = fy * fy;
  for (int32_t i = 0; i < count; ++i) {
    const auto fx = static_cast<float>(first + i);
    const int32_t coverage = Coverage(limits, std::sqrt(fx * fx + fy_squared));
    const auto alpha = static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(coverage) * scale));
    MixPixel(out[i], alpha << 24 | rgb);
  }
}

// The first column of from..to - 1 where `test` holds, or `to`; `test` must
// fail up to some column and hold from there on.
template <typename Test>
int64_t FirstWhere(int64_t from, int64_t to, Test test) {
  while (from < to) {
    const int64_t middle = from + (to - from) / 2;
    if (test(middle)) to = middle;
    else from = middle + 1;
  }
  return from;
}

// Paints columns from..to of the row at dy, all on the arc in one colour.
// Along a run the distance never falls as |dx| grows (every step of it rounds
// monotonically), so the columns of full coverage are one stretch, found by
// bisection: there the word is one and the same, a plain store when opaque;
// only the edges on either side need their coverage.
VELK_PIXEL_LOOP void PaintOneColour(uint32_t* line, int64_t from, int64_t to, int32_t dy, const RingLimits& limits, uint32_t rgb,
                    float scale) {
  const auto fy = static_cast<float>(dy);
  const float fy_squared = fy * fy;
  const auto distance = [fy_squared](int64_t dx) {
    const auto fx = static_cast<float>(dx);
    return std::sqrt(fx * fx + fy_squared);
  };
  int64_t full_first, full_end;
  if (from >= 0) {
    full_first = FirstWhere(from, to + 1, [&](int64_t dx) { return distance(dx) >= limits.full_from; });
    full_end = FirstWhere(full_first, to + 1, [&](int64_t dx) { return distance(dx) >= limits.full_to; });
  } else {
    full_first = FirstWhere(from, to + 1, [&](int64_t dx) { return distance(dx) < limits.full_to; });
    full_end = FirstWhere(full_first, to + 1, [&](int64_t dx) { return distance(dx) < limits.full_from; });
  }
  const auto by_coverage = [&](int64_t a, int64_t b) {
    if (a <= b)
      PaintByCoverage(line + a, static_cast<int32_t>(a), static_cast<int32_t>(b - a + 1), dy, limits, rgb, scale);
  };
  by_coverage(from, full_first - 1);
  by_coverage(full_end, to);
  const auto alpha = static_cast<uint32_t>(static_cast<int32_t>(255.0f * scale));
  const uint32_t word = alpha << 24 | rgb;
  if (alpha == 255) {
    std::fill(line + full_first, line + full_end, FrameWord(word));
    return;
  }
  for (uint32_t* pixel = line + full_first; pixel < line + full_end; ++pixel) MixPixel(*pixel, word);
}

// Paints columns first..last of the row at dy (`line` at the centre's
// column): the uncertain columns by their own angles, every stretch between
// them by the class of its first pixel.
void PaintStretches(uint32_t* line, int64_t first, int64_t last, int32_t dy, const RingRule& rule,
                    const std::vector<ColumnRange>& uncertain) {
  const auto by_class = [&](int64_t from, int64_t to) {
    const RingClass place = ClassOf(rule, RingAngle(from, dy));
    if (!place.on_arc) return;  // alpha 0 all along: every pixel is kept
    PaintOneColour(line, from, to, dy, rule.limits, place.fill ? rule.filled_rgb : rule.unfilled_rgb,
                   place.fill ? rule.filled_alpha : rule.unfilled_alpha);
  };
  int64_t next = first;
  for (const ColumnRange& range : uncertain) {
    if (range.last < next) continue;
    if (range.first > last) break;
    if (range.first > next) by_class(next, range.first - 1);
    const int64_t to = std::min(range.last, last);
    const int64_t from = std::max(range.first, next);
    PaintByAngle(line + from, static_cast<int32_t>(from), static_cast<int32_t>(to - from + 1), dy, rule);
    next = to + 1;
  }
  if (next <= last) by_class(next, last);
}

}  // namespace

bool InsideArc(float start, float end, float angle) { return OnArc(start, end, angle); }

float RingAngle(int64_t dx, int64_t dy) {
  const float turn = FastAtan2(static_cast<float>(-dx), static_cast<float>(-dy));
  return static_cast<float>(static_cast<double>(turn) * -57.29577951308232);
}

void DrawRing(FrameBuffer& frame, int x, int y, const BarSParams& params, float value, uint32_t colour1,
              uint32_t colour2) {
  const int64_t radius = params.h;
  const int64_t thickness = params.w;
  if (radius <= 0) return;
  const double outer = static_cast<double>(std::max(radius, radius - thickness + 1));
  const double inner = static_cast<double>(std::min(radius - thickness, radius - 1));
  const double margin = 2.0 + 1e-6 * std::max(std::fabs(outer), std::fabs(inner));
  const SpanRadii radii{outer + margin, inner - margin};

  RingRule rule;
  rule.limits = {static_cast<float>(radius - thickness + 1), static_cast<float>(radius - 1),
                 static_cast<float>(radius), static_cast<float>(radius - thickness)};
  const bool rising = params.first_input < params.last_input;
  const uint32_t filled = rising ? colour2 : colour1;
  const uint32_t unfilled = rising ? colour1 : colour2;
  rule.filled_rgb = filled & 0x00FFFFFFu;
  rule.unfilled_rgb = unfilled & 0x00FFFFFFu;
  rule.filled_alpha = kAlphaScale[filled >> 24];
  rule.unfilled_alpha = kAlphaScale[unfilled >> 24];
  const float k = (params.last_angle - params.first_angle) / std::fabs(params.last_input - params.first_input);
  const float o = params.first_input >= params.last_input ? params.first_input - value : value - params.first_input;
  rule.first_angle = params.first_angle;
  rule.last_angle = params.last_angle;
  rule.value_angle = k * o + params.first_angle;
  rule.before_minus_180 = rule.value_angle < -180.0f;
  rule.value_wrap = rule.value_angle + 360.0f;
  // An arc reaching past the angles RingAngle can give holds every pixel, and
  // a value past them fills every one.
  rule.whole_arc = params.first_angle < -kRingAngleBound && params.last_angle > kRingAngleBound;
  rule.whole_fill = rule.whole_arc && rule.value_angle > kRingAngleBound;

  // The mask is 2R x 2R about the centre: offsets -R..R-1 on both axes,
  // landing at (x + dx, y + dy); only those on the screen are scanned. Both
  // offsets lie within -R..R-1, so they fit 32 bits.
  const int64_t dx_begin = std::max(-radius, -int64_t{x});
  const int64_t dx_end = std::min(radius, kScreenWidth - int64_t{x});
  const int64_t dy_begin = std::max(-radius, -int64_t{y});
  const int64_t dy_end = std::min(radius, kScreenHeight - int64_t{y});
  // The angles the tests compare a pixel's angle with.
  const std::array<float, 7> thresholds = {rule.first_angle,          rule.last_angle,
                                           rule.value_angle,          rule.first_angle + 360.0f,
                                           rule.last_angle - 360.0f,  rule.value_angle - 360.0f,
                                           rule.value_wrap};
  const RingWedges wedges(thresholds);
  std::vector<ColumnRange> uncertain;
  for (int64_t dy = dy_begin; dy < dy_end; ++dy) {
    RowSpan span;
    if (!RowSpanOf(radii, dy, span)) continue;
    uint32_t* line = frame.Row(static_cast<int>(y + dy));
    // The centre's row meets every angle at the centre: there each pixel
    // goes by its own angle.
    if (dy == 0) uncertain.assign(1, {dx_begin, dx_end - 1});
    else wedges.Columns(dy, uncertain);
    // The left run, then the right one (one run when the row has no hole).
    const int64_t runs[2][2] = {{-span.reach, -span.hole - 1}, {std::max(span.hole + 1, -span.hole), span.reach}};
    for (const auto& run : runs) {
      const int64_t first = std::max(run[0], dx_begin);
      const int64_t last = std::min(run[1], dx_end - 1);
      if (first <= last) PaintStretches(line + x, first, last, static_cast<int32_t>(dy), rule, uncertain);
    }
  }
}

}  // namespace velk

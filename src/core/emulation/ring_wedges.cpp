#include "emulation/ring_wedges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {
namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Column bounds are held here: far past any screen, and exact as integers.
constexpr double kFarColumn = 1e15;

int64_t Floor(double column) { return static_cast<int64_t>(std::floor(std::clamp(column, -kFarColumn, kFarColumn))); }
int64_t Ceil(double column) { return static_cast<int64_t>(std::ceil(std::clamp(column, -kFarColumn, kFarColumn))); }

}  // namespace

RingWedges::RingWedges(std::span<const float> thresholds) {
  // A row above the centre sees the true angles -90..90 (0 straight up,
  // clockwise), rising from left to right; a row below it sees 90..270
  // (angles below -90 taken a turn up). An edge at the end of that range is
  // the row's far end: its tangent is infinite with the sign the edge nears.
  const auto add = [](std::vector<Wedge>& wedges, double low, double high, double angle) {
    for (const double turn : {-360.0, 0.0, 360.0}) {
      const double from = std::max(angle + turn - kRingAngleError, low);
      const double to = std::min(angle + turn + kRingAngleError, high);
      if (!(from < to)) continue;  // also an infinite or NaN threshold, which no angle crosses
      wedges.push_back({from == low ? -kInfinity : std::tan(from * kRadiansPerDegree),
                        to == high ? kInfinity : std::tan(to * kRadiansPerDegree)});
    }
  };
  add(above_, -90.0, 90.0, 180.0);  // and -180, a turn away
  add(below_, 90.0, 270.0, 180.0);
  for (const float threshold : thresholds) {
    add(above_, -90.0, 90.0, threshold);
    add(below_, 90.0, 270.0, threshold);
  }
}

void RingWedges::Columns(int64_t dy, std::vector<ColumnRange>& ranges) const {
  ranges.clear();
  const auto row = -static_cast<double>(dy);
  for (const Wedge& wedge : dy < 0 ? above_ : below_) {
    const double a = row * wedge.tan_from;
    const double b = row * wedge.tan_to;
    ranges.push_back({Floor(std::min(a, b)) - 1, Ceil(std::max(a, b)) + 1});
  }
  std::sort(ranges.begin(), ranges.end(), [](const ColumnRange& l, const ColumnRange& r) { return l.first < r.first; });
  size_t kept = 0;
  for (const ColumnRange& range : ranges) {
    if (kept > 0 && range.first <= ranges[kept - 1].last + 1) {
      ranges[kept - 1].last = std::max(ranges[kept - 1].last, range.last);
      continue;
    }
    ranges[kept++] = range;
  }
  ranges.resize(kept);
}

}  // namespace velk

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velk {

// RingAngle differs from a pixel's true angle by less than this many degrees
// (FastAtan2 is good to about 0.58 degrees; the rest is room for the float
// and double roundings on either side).
inline constexpr double kRingAngleError = 1.0;

// Columns `first` to `last` of a ring row, as offsets from the centre.
struct ColumnRange {
  int64_t first;
  int64_t last;
};

// The wedges about a ring's threshold angles (the angles its tests compare a
// pixel's angle with, and each a whole turn away) and about straight down,
// where the angles wrap from 180 to -180: every direction within
// kRingAngleError of one. A pixel outside every wedge has its RingAngle on the
// same side of every threshold as its true angle, and along a row the true
// angle crosses no threshold between two wedges: every pixel of such a
// stretch compares as its first one does.
class RingWedges {
 public:
  explicit RingWedges(std::span<const float> thresholds);

  // The columns of the row at dy (not 0) that lie in a wedge, each widened by
  // a column, sorted and merged into `ranges`.
  void Columns(int64_t dy, std::vector<ColumnRange>& ranges) const;

 private:
  // A wedge as the tangents of its two edge angles: it meets the row at dy
  // from column -dy tan(from) to -dy tan(to), in some order.
  struct Wedge {
    double tan_from;
    double tan_to;
  };
  std::vector<Wedge> above_;  // wedges that rows above the centre meet
  std::vector<Wedge> below_;
};

}  // namespace velk

/*
 * Splits plotted values into buckets of emulated time and keeps each bucket's lowest and highest
 * point. It appends them to the output in arrival order once a later bucket begins.
 */
#include "emulation/plot_envelope.h"

#include <cmath>

namespace velk {

// Example: a 60000 ms window gives 600 ms buckets, and any window under 100 ms gives 1.
uint32_t PlotBucketMs(uint32_t window_ms) {
  const uint32_t bucket = window_ms / kPlotBuckets;
  return bucket < 1 ? 1 : bucket;
}

void PlotEnvelope::Add(PlotPoint point, std::vector<PlotPoint>& out) {
  if (!std::isfinite(point.value)) return;
  const uint32_t bucket = point.clock_ms / bucket_ms_;
  if (open_ && bucket != bucket_) {
    const bool low_first = low_at_ <= high_at_;
    out.push_back(low_first ? low_ : high_);
    // When one point is both low and high, only that one point is pushed.
    if (low_at_ != high_at_) out.push_back(low_first ? high_ : low_);
    open_ = false;
  }
  if (!open_) {
    open_ = true;
    bucket_ = bucket;
    low_ = high_ = point;
    low_at_ = high_at_ = seen_ = 0;
    return;
  }
  ++seen_;
  if (point.value < low_.value) {
    low_ = point;
    low_at_ = seen_;
  }
  if (point.value > high_.value) {
    high_ = point;
    high_at_ = seen_;
  }
}

}  // namespace velk

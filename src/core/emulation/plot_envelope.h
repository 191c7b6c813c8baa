#pragma once

#include <cstdint>
#include <vector>

namespace velk {

// The chart draws this many stretches of time across its window, whatever
// the window's length: at most two hundred points a line, which the chart lays
// out and paints point by point whenever its time axis moves.
inline constexpr uint32_t kPlotBuckets = 100;

struct PlotPoint {
  uint32_t clock_ms = 0;
  float value = 0;
};

// The stretch of emulated time one bucket covers in a window (at least 1 ms).
uint32_t PlotBucketMs(uint32_t window_ms);

// Thins one plotted value to at most two points per bucket of emulated time:
// the bucket's lowest and highest value in the order they came, so that a
// spike of one cycle stays visible in a window of minutes.
class PlotEnvelope {
 public:
  explicit PlotEnvelope(uint32_t bucket_ms) : bucket_ms_(bucket_ms < 1 ? 1 : bucket_ms) {}

  // A value at a clock no earlier than the last one. A value that is not
  // finite (NaN for none, or a division by zero's infinity) is left out: a
  // chart cannot place it. A value in a later bucket closes the open one: its
  // points are appended to `out`.
  void Add(PlotPoint point, std::vector<PlotPoint>& out);

 private:
  uint32_t bucket_ms_;
  bool open_ = false;
  uint32_t bucket_ = 0;
  PlotPoint low_;
  PlotPoint high_;
  // Which of the bucket's values they are, counted from 0: two values may
  // share a clock, and their order still decides the line's.
  uint32_t low_at_ = 0;
  uint32_t high_at_ = 0;
  uint32_t seen_ = 0;
};

}  // namespace velk

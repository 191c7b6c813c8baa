#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace velk {

// At most this many values are plotted at once: the render thread reads them
// into a fixed array in every cycle.
inline constexpr size_t kMaxPlotted = 16;
// The longest time window of the plot, in emulated milliseconds; the history
// keeps no more than that.
inline constexpr uint32_t kLongestPlotMs = 300000;

// One cycle's plotted values at the clock it ran with. A column that had no
// name in that cycle holds NaN.
struct PlotSample {
  uint32_t clock_ms = 0;
  std::array<float, kMaxPlotted> values = [] {
    std::array<float, kMaxPlotted> none;
    none.fill(std::numeric_limits<float>::quiet_NaN());
    return none;
  }();
};

enum class PlotAppend { kAppended, kRestarted };

// The plotted samples of the last kLongestPlotMs of emulated time, oldest
// first; column k is the k-th plotted name.
class PlotHistory {
 public:
  // Appends a sample and drops those that fell out of the longest window. A
  // clock that went back (Build starts it again at 0) begins a new run: the
  // history is emptied first and kRestarted says so.
  PlotAppend Append(const PlotSample& sample);
  // A name left the plot: the columns after it move down one and the last
  // one becomes NaN, so that a name added later has no past.
  void RemoveColumn(size_t column);
  void Clear() { samples_.clear(); }
  const std::deque<PlotSample>& samples() const { return samples_; }

 private:
  std::deque<PlotSample> samples_;
};

// The samples within `window_ms` of the newest as CSV text: the header "time"
// and the names, then a line per sample with the clock in seconds (three
// decimals) and each value as the shortest text that reads back as the same
// float, empty where the column has none. Lines end in "\n"; a name holding a
// comma or a quote is quoted.
std::string PlotCsv(const PlotHistory& history, const std::vector<std::string>& names, uint32_t window_ms);

}  // namespace velk

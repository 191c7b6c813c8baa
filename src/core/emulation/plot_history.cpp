/*
 * Keeps the plotted samples of the last kLongestPlotMs of emulated time and writes a window of
 * them as CSV. Append empties the history when the clock goes back and trims the oldest samples.
 * RemoveColumn shifts values so that column k stays under the k-th name PlotCsv is given.
 */
#include "emulation/plot_history.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velk {
namespace {

std::string CsvField(const std::string& text) {
  // Only a field holding a comma, quote or line break is quoted, with each quote doubled: a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string ValueText(float value) {
  // A NaN becomes an empty field. to_chars with no format gives the shortest text that reads back
  // as the same float.
  if (std::isnan(value)) return {};
  std::array<char, 32> text;
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string SecondsText(uint32_t clock_ms) {
  std::array<char, 32> text;
  // Example: 12345 ms gives "12.345", and 5 ms gives "0.005".
  std::snprintf(text.data(), text.size(), "%u.%03u", clock_ms / 1000, clock_ms % 1000);
  return text.data();
}

}  // namespace

PlotAppend PlotHistory::Append(const PlotSample& sample) {
  const bool restarted = !samples_.empty() && sample.clock_ms < samples_.back().clock_ms;
  if (restarted) samples_.clear();
  samples_.push_back(sample);
  while (sample.clock_ms - samples_.front().clock_ms > kLongestPlotMs) samples_.pop_front();
  return restarted ? PlotAppend::kRestarted : PlotAppend::kAppended;
}

void PlotHistory::RemoveColumn(size_t column) {
  if (column >= kMaxPlotted) return;
  for (PlotSample& sample : samples_) {
    std::copy(sample.values.begin() + static_cast<std::ptrdiff_t>(column) + 1, sample.values.end(),
              sample.values.begin() + static_cast<std::ptrdiff_t>(column));
    sample.values.back() = std::numeric_limits<float>::quiet_NaN();
  }
}

std::string PlotCsv(const PlotHistory& history, const std::vector<std::string>& names, uint32_t window_ms) {
  std::string csv = "time";
  for (const std::string& name : names) {
    csv += ',';
    csv += CsvField(name);
  }
  csv += "\n";
  if (history.samples().empty()) return csv;
  const uint32_t newest = history.samples().back().clock_ms;
  // Example: newest 70000 with window 60000 starts at 10000. A newest clock within the window
  // keeps every sample.
  const uint32_t first = newest > window_ms ? newest - window_ms : 0;
  for (const PlotSample& sample : history.samples()) {
    if (sample.clock_ms < first) continue;
    csv += SecondsText(sample.clock_ms);
    // Columns stop at the names given or at kMaxPlotted, whichever is fewer.
    for (size_t column = 0; column < names.size() && column < kMaxPlotted; ++column) {
      csv += ',';
      csv += ValueText(sample.values[column]);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace velk

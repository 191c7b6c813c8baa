/*
 * Checks PlotHistory, a clock-ordered list of PlotSamples that drops samples more than 300 s older
 * than the newest, starts over when the clock goes back, and shifts the value columns left when
 * one is removed. It also checks PlotCsv, which writes the samples within a window of the newest
 * as CSV, with a time column in seconds and quoted headers.
 */
#include "emulation/plot_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velk {
namespace {

// Fills the leading values from the list; the remaining columns keep PlotSample's defaults.
PlotSample Sample(uint32_t clock_ms, std::initializer_list<float> values) {
  PlotSample sample;
  sample.clock_ms = clock_ms;
  std::copy(values.begin(), values.end(), sample.values.begin());
  return sample;
}

TEST(PlotHistory, KeepsTheLongestWindowAndNoMore) {
  PlotHistory history;
  for (uint32_t clock = 0; clock <= 301000; clock += 500) EXPECT_EQ(history.Append(Sample(clock, {1})), PlotAppend::kAppended);
  // 301 s: the samples from 1 s on are within 300 s of it.
  EXPECT_EQ(history.samples().front().clock_ms, 1000u);
  EXPECT_EQ(history.samples().back().clock_ms, 301000u);
  // The clocks 1000 to 301000 in 500 ms steps give 601 samples. A sample exactly 300 s old is
  // kept, and the ones at 0 and 500 ms are gone.
  EXPECT_EQ(history.samples().size(), 601u);
}

TEST(PlotHistory, AClockThatWentBackStartsANewRun) {
  PlotHistory history;
  history.Append(Sample(5000, {1}));
  EXPECT_EQ(history.Append(Sample(5000, {2})), PlotAppend::kAppended);  // a cycle that took no time
  // A clock below the last one clears the history and keeps only the new sample. An equal clock
  // appends normally.
  EXPECT_EQ(history.Append(Sample(50, {3})), PlotAppend::kRestarted);
  ASSERT_EQ(history.samples().size(), 1u);
  EXPECT_EQ(history.samples().front().values[0], 3);
}

TEST(PlotHistory, ARemovedColumnTakesItsValuesAndLeavesNoPastForTheNext) {
  PlotHistory history;
  history.Append(Sample(0, {1, 2, 3}));
  history.Append(Sample(50, {4, 5, 6}));
  // The later columns move one place left, and the freed columns at the end hold NaN.
  history.RemoveColumn(0);
  for (size_t i = 0; i < 2; ++i) {
    const PlotSample& sample = history.samples()[i];
    EXPECT_EQ(sample.values[0], i == 0 ? 2 : 5);
    EXPECT_EQ(sample.values[1], i == 0 ? 3 : 6);
    EXPECT_TRUE(std::isnan(sample.values[2]));
    EXPECT_TRUE(std::isnan(sample.values[kMaxPlotted - 1]));
  }
}

TEST(PlotCsv, TheWindowsSamplesWithExactValues) {
  PlotHistory history;
  const float inf = std::numeric_limits<float>::infinity();
  history.Append(Sample(1000, {9, 9}));  // more than the window before the newest: left out
  history.Append(Sample(12345, {0.1f, 6220}));
  history.Append(Sample(20050, {-1e-7f, inf}));
  history.Append(Sample(22000, {1}));  // the second column had no name yet
  // The window 10000 before 22000 keeps clocks from 12000 on. Times print in seconds with three
  // decimals. Values print as their shortest float form (0.1, -1e-07, inf), and an empty cell
  // stands for the unnamed second column. A header with a comma or quote is quoted, with its
  // quotes doubled.
  EXPECT_EQ(PlotCsv(history, {"@rpm", "a,\"b\""}, 10000),
            "time,@rpm,\"a,\"\"b\"\"\"\n"
            "12.345,0.1,6220\n"
            "20.050,-1e-07,inf\n"
            "22.000,1,\n");
}

TEST(PlotCsv, OnlyTheHeaderWithoutSamples) {
  EXPECT_EQ(PlotCsv(PlotHistory(), {"DI.1"}, 30000), "time,DI.1\n");
}

}  // namespace
}  // namespace velk

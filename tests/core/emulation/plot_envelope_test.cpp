/*
 * Checks PlotEnvelope, which splits plot points into buckets of bucket_ms by clock and passes each
 * bucket's lowest and highest point to the chart in the order they arrived. NaN and infinite
 * values are dropped. A bucket's points are appended to the shown vector only when a point of a
 * later bucket closes it, so the last bucket stays open. PlotBucketMs sizes the bucket as a
 * hundredth of the time window.
 */
#include "emulation/plot_envelope.h"

#include <gtest/gtest.h>

#include <limits>

namespace velk {
namespace {

struct EnvelopeCase {
  const char* what;
  uint32_t bucket_ms;
  std::vector<PlotPoint> added;
  // shown lists the points of every bucket in the order the chart receives them.
  std::vector<PlotPoint> shown;  // what the chart gets once a later value closes the last bucket
};

class PlotEnvelopeTest : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(PlotEnvelopeTest, ShowsEachBucketsLowestAndHighestInTheirOrder) {
  const EnvelopeCase& c = GetParam();
  PlotEnvelope envelope(c.bucket_ms);
  std::vector<PlotPoint> shown;
  for (const PlotPoint& point : c.added) envelope.Add(point, shown);
  // The open bucket shows nothing yet.
  const size_t before_close = shown.size();
  // A point exactly one bucket past the last added point closes that bucket. Its own value 0 opens
  // a new bucket that shows nothing, so shown must equal the case's list exactly.
  envelope.Add({c.added.back().clock_ms + c.bucket_ms, 0}, shown);
  // Closing a bucket only appends; points already shown stay.
  EXPECT_LE(before_close, shown.size());
  ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].clock_ms, c.shown[i].clock_ms) << c.what << " point " << i;
    EXPECT_EQ(shown[i].value, c.shown[i].value) << c.what << " point " << i;
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// In the spike case (bucket 1500), the first bucket's low is the first 10 at clock 0 and its high
// is 500 at 100, so the 10s at 50 and 150 drop out. A constant's low and high are the same point,
// giving one point.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotEnvelopeTest,
    testing::Values(
        EnvelopeCase{"one value per bucket passes", 50, {{0, 1}, {50, 2}, {100, 3}}, {{0, 1}, {50, 2}, {100, 3}}},
        EnvelopeCase{"high before low", 1000, {{0, 3}, {50, 9}, {100, 1}, {150, 5}}, {{50, 9}, {100, 1}}},
        EnvelopeCase{"low before high", 1000, {{0, 3}, {50, 1}, {100, 9}, {150, 5}}, {{50, 1}, {100, 9}}},
        EnvelopeCase{"a one-cycle spike stays", 1500,
                     {{0, 10}, {50, 10}, {100, 500}, {150, 10}, {1500, 10}, {1550, 11}},
                     {{0, 10}, {100, 500}, {1500, 10}, {1550, 11}}},
        EnvelopeCase{"a constant is one point", 1000, {{0, 4}, {50, 4}, {100, 4}}, {{0, 4}}},
        EnvelopeCase{"two values of one clock keep their order", 1000, {{70, 2}, {70, 8}}, {{70, 2}, {70, 8}}},
        EnvelopeCase{"a skipped bucket", 50, {{0, 1}, {500, 2}}, {{0, 1}, {500, 2}}},
        EnvelopeCase{"no value or an infinity is left out", 1000,
                     {{0, kNaN}, {10, 2}, {20, kInf}, {30, -kInf}, {40, 3}},
                     {{10, 2}, {40, 3}}}),
    [](const testing::TestParamInfo<EnvelopeCase>& info) { return "Case" + std::to_string(info.index); });

// The window divided by 100 (10000 ms gives 100, 300000 gives 3000), held to at least 1 ms so that
// a window of 0 still gives a bucket.
TEST(PlotBucketMs, AHundredBucketsAWindowAndNeverNone) {
  EXPECT_EQ(PlotBucketMs(10000), 100u);
  EXPECT_EQ(PlotBucketMs(300000), 3000u);
  EXPECT_EQ(PlotBucketMs(100), 1u);
  EXPECT_EQ(PlotBucketMs(0), 1u);
}

}  // namespace
}  // namespace velk

#include "emulation/draw_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "emulation/fast_atan2.h"
#include "emulation/ring_wedges.h"
#include "support/draw_rig.h"
#include "support/reference_drawing.h"

namespace velk {
namespace {

struct AtanCase {
  float y, x;
  float expected;  // worked out operation by operation in single precision
};

void PrintTo(const AtanCase& c, std::ostream* os) { *os << "FastAtan2(" << c.y << ", " << c.x << ")"; }

class FastAtan2Test : public ::testing::TestWithParam<AtanCase> {};

TEST_P(FastAtan2Test, GivesTheDisplaysBits) { EXPECT_EQ(FastAtan2(GetParam().y, GetParam().x), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, FastAtan2Test,
                         ::testing::Values(AtanCase{1, 1, 0.7853981852531433f},
                                           AtanCase{-1, -1, -2.356194496154785f},
                                           AtanCase{1, 0, 1.5707981586456299f},
                                           // Straight up is a hair below 0: the 1e-10 and the cubic.
                                           AtanCase{0, 1, -1.8477439880371094e-06f},
                                           AtanCase{0, -1, 3.141594409942627f},
                                           AtanCase{3, 4, 0.6457276344299316f}));

struct ArcCase {
  float start, end, angle;
  bool inside;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.angle << " on " << c.start << ".." << c.end; }

class InsideArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(InsideArcTest, FollowsTheArcAcross180) {
  EXPECT_EQ(InsideArc(GetParam().start, GetParam().end, GetParam().angle), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsideArcTest,
                         ::testing::Values(ArcCase{-150, 150, 0, true}, ArcCase{-150, 150, -150, false},
                                           ArcCase{-150, 150, 150, false}, ArcCase{-150, 150, 170, false},
                                           ArcCase{-90, 200, -170, true},   // past 180 the arc goes on from -180
                                           ArcCase{-90, 200, -150, false},
                                           ArcCase{-270, 90, 100, true},    // before -180 it starts below 180
                                           ArcCase{-270, 90, 80, true}, ArcCase{-270, 90, 90, false}));

// A ring of outer radius 50 and thickness 10 centred on (200, 200), drawn
// with COLOUR1 green and COLOUR2 red; pixels named by their offset from the
// centre, with their single-precision distance and angle worked out by hand:
// (-45, 0) -90.0001 deg, (45, 0) +90.0001, (0, 45) -180.0001 (the gap),
// (35, 35) 135 at distance 49.4975 (coverage 128), (-29, -28) -45.99 at
// 40.3113 (coverage 79), (-28, -28) at 39.598 (inside the hole),
// (44, 8) 99.79, (40, 20) 116.67, (20, 40) 153.33, (44, -8) 80.21,
// (-35, 35) -135 (coverage 128).
struct RingPixel {
  int dx, dy;
  uint32_t word;
};

struct RingCase {
  const char* what;
  std::string fields;  // after BAR_S=X:200|Y:200|W:10|H:50|TYPE:C|COLOUR1:2|COLOUR2:1|INPUT:ADC.1|
  float value;
  std::vector<RingPixel> pixels;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.what; }

constexpr uint32_t kHalfGreen = 0xFF008000;  // coverage 128 over black
constexpr uint32_t kHalfRed = 0xFF800000;
constexpr uint32_t kEdgeRed = 0xFF4F0000;  // coverage 79 over black

class RingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingTest, FillsTheArcUpToTheValue) {
  const RingCase& c = GetParam();
  test::DrawRig rig;
  rig.Add("BAR_S=X:200|Y:200|W:10|H:50|TYPE:C|COLOUR1:2|COLOUR2:1|INPUT:ADC.1|" + c.fields);
  rig.SetValue("ADC.1", c.value);
  rig.Draw();
  for (const RingPixel& p : c.pixels)
    EXPECT_EQ(rig.Pixel(200 + p.dx, 200 + p.dy), p.word) << "offset (" << p.dx << ", " << p.dy << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingTest,
    ::testing::Values(
        RingCase{"half way fills the left side in COLOUR2",
                 "FIRST_INPUT:0|LAST_INPUT:100",
                 50,
                 {{-45, 0, test::kRed}, {45, 0, test::kGreen}, {0, 45, test::kBlack}, {35, 35, kHalfGreen},
                  {-29, -28, kEdgeRed}, {-28, -28, test::kBlack}, {0, 0, test::kBlack}, {49, 0, test::kGreen},
                  {50, 0, test::kBlack}, {-40, 0, test::kBlack}}},
        RingCase{"at FIRST_INPUT all in COLOUR1",
                 "FIRST_INPUT:0|LAST_INPUT:100",
                 0,
                 {{-45, 0, test::kGreen}, {45, 0, test::kGreen}, {0, -45, test::kGreen}, {0, 45, test::kBlack}}},
        RingCase{"past LAST_INPUT the value is not held", "FIRST_INPUT:0|LAST_INPUT:100", 200,
                 {{-45, 0, test::kRed}, {45, 0, test::kRed}, {35, 35, kHalfRed}}},
        RingCase{"FIRST_INPUT above LAST_INPUT swaps the colours",
                 "FIRST_INPUT:100|LAST_INPUT:0",
                 50,
                 {{-45, 0, test::kGreen}, {45, 0, test::kRed}, {35, 35, kHalfRed}}},
        RingCase{"an arc past 180 goes on from -180",
                 "FIRST_INPUT:0|LAST_INPUT:100|FIRST_ANGLE:0|LAST_ANGLE:270",
                 100,
                 {{-35, 35, kHalfRed}, {45, 0, test::kRed}, {-35, -35, test::kBlack}}},
        RingCase{"the same arc part filled", "FIRST_INPUT:0|LAST_INPUT:100|FIRST_ANGLE:0|LAST_ANGLE:270", 50,
                 {{-35, 35, kHalfGreen}, {45, 0, test::kRed}, {20, 40, test::kGreen}}},
        RingCase{"a value angle before -180 fills only up to it",
                 "FIRST_INPUT:0|LAST_INPUT:100|FIRST_ANGLE:-270|LAST_ANGLE:90",
                 10,  // angle -234, i.e. 126 on the far side
                 {{44, 8, test::kRed}, {40, 20, test::kRed}, {20, 40, test::kGreen}, {44, -8, test::kGreen}}}));

TEST(RingTest, IsClippedAtTheScreenEdgesWithoutWrapping) {
  test::DrawRig rig;
  rig.Add("BAR_S=X:0|Y:0|W:10|H:50|TYPE:C|COLOUR1:2|COLOUR2:1|INPUT:ADC.1|FIRST_INPUT:0|LAST_INPUT:100|"
          "FIRST_ANGLE:-180|LAST_ANGLE:180");
  rig.Add("BAR_S=X:1023|Y:599|W:10|H:50|TYPE:C|COLOUR1:2|COLOUR2:1|INPUT:ADC.1|FIRST_INPUT:0|LAST_INPUT:100|"
          "FIRST_ANGLE:-180|LAST_ANGLE:180");
  rig.Draw();
  // The quarters that are on the screen.
  EXPECT_EQ(rig.Pixel(45, 0), test::kGreen);
  EXPECT_EQ(rig.Pixel(5, 45), test::kGreen);
  EXPECT_EQ(rig.Pixel(1023 - 45, 599), test::kGreen);
  EXPECT_EQ(rig.Pixel(1023, 599 - 45), test::kGreen);
  // What lies off the screen shows nowhere: not in the extra column, not on
  // the far side of the rows before or after.
  for (int y = 0; y < kScreenHeight; ++y) ASSERT_EQ(rig.Pixel(1024, y), test::kBlack) << "extra column, row " << y;
  for (int y = 0; y < 100; ++y)
    for (int x = 900; x < kScreenWidth; ++x) ASSERT_EQ(rig.Pixel(x, y), test::kBlack) << x << ", " << y;
  for (int y = 500; y < kScreenHeight; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(rig.Pixel(x, y), test::kBlack) << x << ", " << y;
}

TEST(RingAngle, StaysWithinItsBound) {
  float widest = 0;
  for (int64_t dy = -400; dy <= 400; ++dy)
    for (int64_t dx = -400; dx <= 400; ++dx) widest = std::max(widest, std::fabs(RingAngle(dx, dy)));
  EXPECT_LE(widest, kRingAngleBound);
  EXPECT_GT(widest, 180.0f);  // the bound is needed: FastAtan2 overshoots pi
}

// The wedges rest on this: every pixel's angle, near the centre and far from
// it, lies within kRingAngleError of its true angle (measured round the seam).
TEST(RingAngle, StaysNearTheTrueAngle) {
  const auto error = [](int64_t dx, int64_t dy) {
    const double truth = -std::atan2(static_cast<double>(-dx), static_cast<double>(-dy)) * 57.29577951308232;
    const double off = std::fabs(static_cast<double>(RingAngle(dx, dy)) - truth);
    return std::min(off, 360.0 - off);
  };
  double worst = 0;
  for (int64_t dy = -400; dy <= 400; ++dy)
    for (int64_t dx = -400; dx <= 400; ++dx)
      if (dx != 0 || dy != 0) worst = std::max(worst, error(dx, dy));
  for (int64_t far = 1000; far < (int64_t{1} << 31); far *= 7)
    for (int64_t step = -far; step <= far; step += far / 64 + 1)
      worst = std::max({worst, error(step, far), error(step, -far), error(far, step), error(-far, step)});
  EXPECT_LT(worst, kRingAngleError);
}

struct WedgeCase {
  const char* what;
  std::vector<float> thresholds;
};

void PrintTo(const WedgeCase& c, std::ostream* os) { *os << c.what; }

class RingWedgesTest : public ::testing::TestWithParam<WedgeCase> {};

// What the ring takes from the wedges: between two ranges of a row every
// pixel's angle compares with every threshold (and with the seam) as the
// stretch's first pixel's does.
TEST_P(RingWedgesTest, LeaveStretchesThatCompareAlike) {
  const std::vector<float>& thresholds = GetParam().thresholds;
  const RingWedges wedges(thresholds);
  std::vector<float> compared = thresholds;
  compared.push_back(180.0f);
  compared.push_back(-180.0f);
  std::vector<ColumnRange> ranges;
  constexpr int64_t kReach = 400;
  // Two bits per threshold: below it, above it.
  const auto sides = [&compared](float angle) {
    uint64_t bits = 0;
    for (const float t : compared) bits = bits << 2 | uint64_t{angle < t} << 1 | uint64_t{angle > t};
    return bits;
  };
  for (int64_t dy = -kReach; dy <= kReach; ++dy) {
    if (dy == 0) continue;
    wedges.Columns(dy, ranges);
    ranges.push_back({kReach + 1, kReach + 1});  // closes the last stretch
    int64_t first = -kReach;
    for (const ColumnRange& range : ranges) {
      if (first < range.first) {
        const uint64_t head = sides(RingAngle(first, dy));
        for (int64_t dx = first + 1; dx < range.first; ++dx)
          ASSERT_EQ(sides(RingAngle(dx, dy)), head) << "row " << dy << ", column " << dx << " against " << first;
      }
      first = std::max(first, range.last + 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingWedgesTest,
    ::testing::Values(WedgeCase{"the seam alone", {}}, WedgeCase{"straight up and across", {0, 90, -90}},
                      WedgeCase{"an arc and its value", {-150, 150, 37.5f, 210, -210, -322.5f, 397.5f}},
                      WedgeCase{"near the quarter turns", {89.5f, -89.5f, 90.4f, -90.4f, 269.8f}},
                      WedgeCase{"beyond a turn and not a number", {-400, 500, 1e30f, -1e30f, NAN}}));

TEST(RingTest, AWholeCircleDrawsAsThePixelRuleDoes) {
  // Past the bound no pixel's angle is needed; just inside it every angle is
  // still on the arc: both rings give the reference's pixels.
  for (const char* last_angle : {"181", "180.0008"}) {
    test::DrawRig rig;
    rig.SetColour(9, 0x80FF2040);
    rig.Add(std::string("BAR_S=X:300|Y:300|W:120|H:200|TYPE:C|COLOUR1:2|COLOUR2:9|INPUT:ADC.1|FIRST_INPUT:0|"
                        "LAST_INPUT:1|FIRST_ANGLE:-181|LAST_ANGLE:") + last_angle);
    rig.Add("RECTANGLE=W:1024|H:600|COLOUR1:3|COLOUR2:1|STYLE:H_SHADE");  // under the ring, so the blend shows
    rig.SetValue("ADC.1", 1);
    rig.Draw();
    auto expected = std::make_unique<FrameBuffer>();
    test::ReferenceDrawPage(*expected, *rig.project, 1);
    EXPECT_TRUE(test::SameFrame(*rig.frame, *expected)) << "LAST_ANGLE " << last_angle;
  }
}

struct SweepCase {
  const char* what;
  std::string ring;  // a BAR_S statement of INPUT ADC.1 from 0 to 100
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.what; }

class RingSweepTest : public ::testing::TestWithParam<SweepCase> {};

// The value's angle swept round the arc, through straight up, across, down
// and the seam, on a background whose every blend shows: each step draws as
// the pixel-by-pixel reference does.
TEST_P(RingSweepTest, DrawsAsTheReferenceAtEveryValue) {
  test::DrawRig rig;
  rig.SetColour(9, 0x80FF2040);
  rig.SetColour(10, 0x3320FFC0);
  rig.Add(GetParam().ring);
  rig.Add("RECTANGLE=W:1024|H:600|COLOUR1:3|COLOUR2:4|STYLE:H_SHADE");
  rig.SetColour(3, 0xFF2080C0);
  rig.SetColour(4, 0xFFC0A010);
  auto expected = std::make_unique<FrameBuffer>();
  for (float value = -10; value <= 110; value += 5) {
    rig.SetValue("ADC.1", value);
    ClearFrame(*rig.frame);
    ClearFrame(*expected);
    rig.Draw();
    test::ReferenceDrawPage(*expected, *rig.project, 1);
    ASSERT_TRUE(test::SameFrame(*rig.frame, *expected)) << "value " << value;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingSweepTest,
    ::testing::Values(
        SweepCase{"the usual dial", "BAR_S=X:300|Y:300|W:40|H:150|TYPE:C|COLOUR1:9|COLOUR2:2|INPUT:ADC.1|LAST_INPUT:100"},
        SweepCase{"a dial past the seam, translucent both ways",
                  "BAR_S=X:600|Y:250|W:60|H:120|TYPE:C|COLOUR1:9|COLOUR2:10|INPUT:ADC.1|LAST_INPUT:100|"
                  "FIRST_ANGLE:-270|LAST_ANGLE:90"},
        SweepCase{"falling, across the bottom, cut by the screen",
                  "BAR_S=X:900|Y:520|W:25|H:160|TYPE:C|COLOUR1:2|COLOUR2:10|INPUT:ADC.1|FIRST_INPUT:100|"
                  "FIRST_ANGLE:100|LAST_ANGLE:300"},
        SweepCase{"a solid disc", "BAR_S=X:150|Y:450|W:90|H:80|TYPE:C|COLOUR1:10|COLOUR2:1|INPUT:ADC.1|LAST_INPUT:100|"
                                  "FIRST_ANGLE:-180|LAST_ANGLE:180"}));

TEST(RingTest, HugeRadiusOnlyVisitsTheScreen) {
  // A ring that is far larger than the screen: the visible band of its
  // edge is drawn, the inside is not, and nothing outside is touched.
  test::DrawRig rig;
  rig.Add("BAR_S=X:512|Y:100000300|W:20|H:100000000|TYPE:C|COLOUR1:2|COLOUR2:1|INPUT:ADC.1|FIRST_INPUT:0|"
          "LAST_INPUT:100");
  rig.Draw();
  EXPECT_EQ(rig.Pixel(512, 310), test::kGreen);
  EXPECT_EQ(rig.Pixel(512, 250), test::kBlack);
  EXPECT_EQ(rig.Pixel(512, 350), test::kBlack);
}

}  // namespace
}  // namespace velk

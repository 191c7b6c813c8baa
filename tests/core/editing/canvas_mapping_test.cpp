/*
 * Tests how the editor canvas maps to device coordinates. There are 16 zoom positions, labelled
 * from 50% to 200%, each with a single-precision factor that is the inverse of its label.
 * MapCanvasPoint takes a point's offset from a 10-pixel margin, adds the scroll, scales it and
 * cuts toward zero. A point that falls before the device origin is not mapped. InsideBounds
 * hit-tests a device point against an element's drawn bounds without overflowing int32.
 */
#include "editing/canvas_mapping.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "model/elements.h"

namespace velk {
namespace {

TEST(Zoom, LabelsEveryPositionAsTheTrackBarShowsIt) {
  const std::array<std::string, 16> labels = {"50%",  "52%",  "55%",  "58%",  "62%",  "66%",  "71%",  "76%",
                                              "83%",  "90%",  "100%", "111%", "124%", "142%", "166%", "200%"};
  for (int position = 0; position < 16; ++position) EXPECT_EQ(ZoomLabel(position), labels[position]) << position;
}

TEST(Zoom, TheFactorIsHeldInSinglePrecisionAndThePositionToItsRange) {
  // Position 12 gives 0.8f, which is slightly above 0.8 as a double. Positions out of range are
  // held to the ends: -3 acts as 0 (factor 2) and 99 acts as 15 (factor 0.5).
  EXPECT_EQ(ZoomFactor(12), 0.8f);
  EXPECT_GT(static_cast<double>(ZoomFactor(12)), 0.8);
  EXPECT_EQ(ZoomFactor(-3), 2.0f);
  EXPECT_EQ(ZoomFactor(99), 0.5f);
  EditorState state;
  // SetZoom stores both the position and its factor.
  SetZoom(state, 15);
  EXPECT_EQ(state.zoom_position, 15);
  EXPECT_EQ(state.zoom, 0.5f);
}

struct MapCase {
  int position;
  CanvasPoint point;
  bool mapped;
  DevicePoint device;
};

class MapCanvasPointTest : public testing::TestWithParam<MapCase> {};

TEST_P(MapCanvasPointTest, CutsTheScaledOffsetTowardZero) {
  const MapCase& c = GetParam();
  const std::optional<DevicePoint> device = MapCanvasPoint(ZoomFactor(c.position), c.point);
  ASSERT_EQ(device.has_value(), c.mapped);
  if (!c.mapped) return;
  EXPECT_EQ(*device, c.device);
}

// At 100%, the point (110, 60) with a scroll of (200, 30) maps to (110 - 10 + 200, 60 - 10 + 30) =
// (300, 80). At 200%, the point (15, 13) gives 5 * 0.5 = 2.5 and 3 * 0.5 = 1.5, cut to (2, 1). An
// x of 9 with no scroll lands at -1 and is not mapped. The largest inputs at 50% are held to the
// int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Points, MapCanvasPointTest,
    testing::Values(MapCase{10, {10, 10, 0, 0}, true, {0, 0}}, MapCase{10, {110, 60, 0, 0}, true, {100, 50}},
                    MapCase{10, {110, 60, 200, 30}, true, {300, 80}},
                    MapCase{15, {15, 13, 0, 0}, true, {2, 1}},    // 200%: 5 x 0.5, 3 x 0.5
                    MapCase{0, {15, 13, 0, 0}, true, {10, 6}},    // 50%
                    MapCase{13, {20, 10, 0, 0}, true, {6, 0}},    // 10 x 0.7f is just below 7
                    MapCase{12, {20, 10, 0, 0}, true, {8, 0}},    // 10 x 0.8f is just above 8
                    MapCase{10, {9, 50, 0, 0}, false, {}}, MapCase{10, {50, 9, 0, 0}, false, {}},
                    MapCase{10, {0, 50, 9, 0}, false, {}}, MapCase{10, {0, 50, 10, 0}, true, {0, 40}},
                    MapCase{0, {std::numeric_limits<int>::max(), 10, std::numeric_limits<int>::max(), 0}, true,
                            {std::numeric_limits<int32_t>::max(), 0}}));

struct BoundsCase {
  DevicePoint point;
  bool inside;
};

class InsideBoundsTest : public testing::TestWithParam<BoundsCase> {};

// The bounds put the box's top left at (90, 55), 20 by 10. The test cases show that only x from 91
// to 109 and y from 56 to 64 count as inside.
TEST_P(InsideBoundsTest, LeavesOutTheLeftAndTopEdges) {
  Struct_gr_element element;
  element.x = 100;
  element.y = 50;
  element.drawn_bounds = {1, -10, 5, 20, 10};  // from (90, 55), 20 x 10
  EXPECT_EQ(InsideBounds(element, GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, InsideBoundsTest,
                         testing::Values(BoundsCase{{91, 56}, true}, BoundsCase{{109, 64}, true},
                                         BoundsCase{{90, 56}, false}, BoundsCase{{91, 55}, false},
                                         BoundsCase{{110, 56}, false}, BoundsCase{{91, 65}, false}));

// x plus the bounds' offset and width would overflow int32 here, yet the test expects a clean
// false. In the second case, -5 plus the largest width still reaches max - 6, which counts as
// inside.
TEST(InsideBounds, BoundsAtTheEndsOfTheRangeHoldNoOverflow) {
  Struct_gr_element element;
  element.x = std::numeric_limits<int32_t>::max();
  element.y = std::numeric_limits<int32_t>::min();
  element.drawn_bounds = {1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  EXPECT_FALSE(InsideBounds(element, {std::numeric_limits<int32_t>::max(), 0}));
  element.x = -5;
  element.y = -5;
  element.drawn_bounds = {1, 0, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  EXPECT_TRUE(InsideBounds(element, {std::numeric_limits<int32_t>::max() - 6, 0}));
}

}  // namespace
}  // namespace velk

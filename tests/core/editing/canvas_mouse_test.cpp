/*
 * Tests the canvas mouse handlers on an editing rig that holds one page of boxes. PressCanvas arms
 * a drag only on the selected element. MoveCanvas moves that element by the pointer's displacement
 * since the press, scaled by the zoom. ReleaseCanvas ends the drag or, when nothing moved, acts as
 * a click: each click selects the next element under the point and then clears the selection. Each
 * test builds the page, calls List to build the rows, and then drives press, move and release in
 * that order, as a window would.
 */
#include "editing/canvas_mouse.h"

#include <gtest/gtest.h>

#include "editing/click_cycle.h"
#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// A pointer at device point (x, y) at 100%, the canvas unscrolled.
CanvasPointer At(int x, int y, MouseButton button = MouseButton::kLeft, bool shift = false) {
  // kCanvasOrigin is added to both coordinates and the last two fields stay zero, so callers can
  // give page coordinates without knowing where the page sits on the canvas.
  return {{x + kCanvasOrigin, y + kCanvasOrigin, 0, 0}, button, shift};
}

// A press and release at one point with no move between them, which the handlers take as a click
// rather than a drag.
void Click(test::EditingRig& rig, const CanvasPointer& pointer) {
  PressCanvas(*rig.project, rig.state, pointer);
  ReleaseCanvas(*rig.project, rig.state, pointer);
}

// Holds one zoom setting, a horizontal pointer move in screen pixels, and the element move it must
// cause in device pixels. At position 15, ten screen pixels are five device pixels; at 10 they are
// ten; at 0 they are twenty.
struct DragCase {
  int zoom_position;
  int screen_dx;
  int device_dx;
};

class CanvasDragTest : public testing::TestWithParam<DragCase> {};

TEST_P(CanvasDragTest, MovesByThePointersDisplacementInDevicePixels) {
  const DragCase& c = GetParam();
  test::EditingRig rig;
  rig.AddBox(100, 100, 50, 50);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  SetZoom(rig.state, c.zoom_position);
  // Canvas point over device (120, 120): (120 / factor) + 10, a whole pixel at these zooms.
  const int at = static_cast<int>(120 / rig.state.zoom) + kCanvasOrigin;
  CanvasPointer pointer{{at, at, 0, 0}, MouseButton::kLeft, false};
  PressCanvas(*rig.project, rig.state, pointer);
  ASSERT_TRUE(rig.state.drag.armed);
  // The move is split into two MoveCanvas calls whose sum is always screen_dx, even when it is
  // odd. For -10 the steps are -5 and -5, so the case also covers a drag made of several moves.
  pointer.point.x += c.screen_dx / 2;
  EXPECT_TRUE(MoveCanvas(*rig.project, rig.state, pointer));
  pointer.point.x += c.screen_dx - c.screen_dx / 2;
  EXPECT_TRUE(MoveCanvas(*rig.project, rig.state, pointer));
  ReleaseCanvas(*rig.project, rig.state, pointer);
  EXPECT_EQ(rig.Element(0).x, 100 + c.device_dx);
  EXPECT_EQ(rig.Element(0).y, 100);
  // The panel's x follows the element to its new place, while x_at_press below keeps the place it
  // had at the press.
  EXPECT_EQ(rig.state.panel.x, 100 + c.device_dx);
  EXPECT_EQ(rig.state.drag.x_at_press, 100);
  EXPECT_FALSE(rig.state.drag.armed);
  EXPECT_FALSE(rig.state.drag.moved);
  EXPECT_EQ(rig.state.selected_row, 0);  // a moved drag's release is no click
  EXPECT_EQ(rig.state.mode, kSelectElement);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasDragTest,
                         testing::Values(DragCase{15, 10, 5}, DragCase{10, 10, 10}, DragCase{0, 10, 20},
                                         DragCase{15, -10, -5}));

// Both boxes cover (60, 60), so clicks there select element 0, then element 1, then clear. The
// second round shows that the cycle starts again from the page's first element after clearing.
TEST(CanvasClick, StepsThroughOverlappingElementsThenClears) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 100, 100);
  rig.AddBox(50, 50, 100, 100);
  rig.List();
  for (int round = 0; round < 2; ++round) {
    Click(rig, At(60, 60));
    EXPECT_EQ(rig.state.selected_row, 0);
    Click(rig, At(60, 60));
    EXPECT_EQ(rig.state.selected_row, 1);
    EXPECT_EQ(rig.state.mode, kSelectElement);
    Click(rig, At(60, 60));
    EXPECT_EQ(rig.state.selected_row, -1);
    EXPECT_EQ(rig.state.mode, kSelectNone);
  }
}

// The scan for the next element starts after the one the previous click found, not at the page's
// start. A scan that finds nothing clears the selection, and the click after that scans from
// element 0 again.
TEST(CanvasClick, ContinuesFromTheElementFoundLast) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 10, 10);
  rig.AddBox(100, 100, 10, 10);
  rig.List();
  Click(rig, At(105, 105));
  EXPECT_EQ(rig.state.selected_row, 1);
  Click(rig, At(5, 5));  // the scan starts after element 1 and finds nothing
  EXPECT_EQ(rig.state.selected_row, -1);
  Click(rig, At(5, 5));
  EXPECT_EQ(rig.state.selected_row, 0);
}

// The rig puts a G entry before the first G box, so the page holds box, entry, member, member. A
// click on member 3 selects the entry's row 1 in group mode.
TEST(CanvasClick, AGroupedElementSelectsItsGroupWhichThenDragsAsOne) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 10, 10);
  rig.AddBox(200, 200, 20, 20, "G");
  rig.AddBox(300, 300, 20, 20, "G");
  rig.List();
  Click(rig, At(310, 310));
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
  EXPECT_EQ(rig.state.group, rig.Group("G"));
  PressCanvas(*rig.project, rig.state, At(205, 205));  // any member of the group will do
  ASSERT_TRUE(rig.state.drag.armed);
  // From the press at (205, 205) to (215, 200) is +10 in x and -5 in y, and both members take that
  // shift.
  MoveCanvas(*rig.project, rig.state, At(215, 200));
  ReleaseCanvas(*rig.project, rig.state, At(215, 200));
  EXPECT_EQ(rig.Element(2).x, 210);
  EXPECT_EQ(rig.Element(2).y, 195);
  EXPECT_EQ(rig.Element(3).x, 310);
  EXPECT_EQ(rig.Element(3).y, 295);
  EXPECT_EQ(rig.Element(1).x, 0);  // the GROUP entry keeps its own place
  EXPECT_EQ(rig.Element(1).y, 0);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
}

// The first click finds member g1, not the entry at the same place, and records it and its group
// in click. The next click skips g2 because it shares that group. It also skips element 3 because
// group 42 has no entry, and lands on element 4.
TEST(CanvasClick, SkipsTheGroupFoundLastAndGroupsWithoutEntry) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 50, 50, "G");  // 0 [G, 1 g1
  rig.AddBox(0, 0, 50, 50, "G");  // 2 g2
  rig.AddBox(0, 0, 50, 50);       // 3 a member whose group has no entry
  rig.Element(3).group_number = 42;
  rig.AddBox(0, 0, 50, 50);       // 4
  rig.List();
  Click(rig, At(10, 10));
  EXPECT_EQ(rig.state.selected_row, 0);
  EXPECT_EQ(rig.state.click.index, 1);
  EXPECT_EQ(rig.state.click.group, rig.Group("G"));
  Click(rig, At(10, 10));
  EXPECT_EQ(rig.state.selected_row, 1);  // element 4, past g2 and the entry-less member
  EXPECT_EQ(rig.state.rows[1], 4u);
  Click(rig, At(10, 10));
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(rig.state.click.index, -1);
}

// With move_with_shift set, an unshifted press leaves the drag unarmed, so the following move is
// refused and the element stays put.
TEST(CanvasPress, NeedsShiftWhenMoveIsWithShift) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 50, 50);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  rig.state.move_with_shift = true;
  PressCanvas(*rig.project, rig.state, At(10, 10));
  EXPECT_FALSE(rig.state.drag.armed);
  EXPECT_FALSE(MoveCanvas(*rig.project, rig.state, At(20, 10)));
  EXPECT_EQ(rig.Element(0).x, 0);
  PressCanvas(*rig.project, rig.state, At(10, 10, MouseButton::kLeft, true));
  EXPECT_TRUE(rig.state.drag.armed);
}

// Each press below lacks one condition for arming: a selection, a hit on the selected element, a
// point inside its left edge, or the left button.
TEST(CanvasPress, ArmsOnlyOnTheSelectionWithTheLeftButton) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 50, 50);
  rig.AddBox(100, 100, 50, 50);
  rig.List();
  PressCanvas(*rig.project, rig.state, At(10, 10));  // nothing selected yet
  EXPECT_FALSE(rig.state.drag.armed);
  SelectRow(*rig.project, rig.state, 0);
  PressCanvas(*rig.project, rig.state, At(110, 110));  // another element
  EXPECT_FALSE(rig.state.drag.armed);
  PressCanvas(*rig.project, rig.state, At(0, 10));  // the left edge does not count
  EXPECT_FALSE(rig.state.drag.armed);
  PressCanvas(*rig.project, rig.state, At(10, 10, MouseButton::kRight));
  EXPECT_FALSE(rig.state.drag.armed);
  ReleaseCanvas(*rig.project, rig.state, At(110, 110, MouseButton::kRight));  // the popup menu's, no click
  EXPECT_EQ(rig.state.selected_row, 0);
}

// The box spans -100 to 100, but the raw point (5, 50) lies left of kCanvasOrigin and so is off
// the page. It arms nothing, and its release neither changes the selection nor records a click.
TEST(CanvasPress, OffThePagesTopLeftSelectsAndDragsNothing) {
  test::EditingRig rig;
  rig.AddBox(-100, -100, 200, 200);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  const CanvasPointer outside{{5, 50, 0, 0}, MouseButton::kLeft, false};
  PressCanvas(*rig.project, rig.state, outside);
  EXPECT_FALSE(rig.state.drag.armed);
  ReleaseCanvas(*rig.project, rig.state, outside);
  EXPECT_EQ(rig.state.selected_row, 0);
  EXPECT_EQ(rig.state.click.index, -1);
  // A drag that reaches past the edge stops there and goes on when the pointer comes back.
  PressCanvas(*rig.project, rig.state, At(10, 10));
  ASSERT_TRUE(rig.state.drag.armed);
  EXPECT_FALSE(MoveCanvas(*rig.project, rig.state, outside));
  EXPECT_TRUE(MoveCanvas(*rig.project, rig.state, At(12, 10)));
  // The move back to (12, 10) is measured from the press at (10, 10), so the box goes from -100 to
  // -98 whatever the refused move did.
  EXPECT_EQ(rig.Element(0).x, -98);
}

TEST(CanvasClick, AnEmptyPageTakesNoClick) {
  test::EditingRig rig;
  rig.List();
  Click(rig, At(10, 10));
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  EXPECT_EQ(rig.state.click.index, -1);
}

TEST(CanvasClick, AThousandOverlappingElementsAreSteppedThroughInPageOrder) {
  test::EditingRig rig;
  // Every box is 20 wide and placed at (i % 7, i % 5), so each one covers (10, 10). Each
  // RunClickCycle there selects the next row in page order, and the 1001st clears.
  for (int i = 0; i < 1000; ++i) rig.AddBox(i % 7, i % 5, 20, 20);
  rig.List();
  for (int i = 0; i < 1000; ++i) {
    RunClickCycle(*rig.project, rig.state, {10, 10});
    ASSERT_EQ(rig.state.selected_row, i);
  }
  RunClickCycle(*rig.project, rig.state, {10, 10});
  EXPECT_EQ(rig.state.selected_row, -1);
}

}  // namespace
}  // namespace velk

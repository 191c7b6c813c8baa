/*
 * Tests the arrow keys and the double-click on the element list. WindowArrow nudges the selected
 * element one pixel when the window has focus and a row is selected in element mode, and, if
 * move_with_shift is set, Shift must also be held. ListArrow moves the element by one with Shift
 * or by ten with Shift and Ctrl, and opens or closes a group with Right and Left. A false return
 * leaves the key to the list control. DoubleClickRow toggles a group's row and asks for an edit on
 * other rows.
 */
#include "editing/editor_keys.h"

#include <gtest/gtest.h>

#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// Each case starts from one 10×10 element at (100, 100) and gives whether the key was consumed and
// where the element ended up.
struct WindowArrowCase {
  bool select;  // a row selected (in mode 1), else none
  bool focused;
  bool with_shift_option;
  bool shift;
  Arrow arrow;
  bool consumed;
  int x, y;  // the element's place afterwards, from (100, 100)
};

class WindowArrowTest : public testing::TestWithParam<WindowArrowCase> {};

// Up lowers y and Down raises it. Shift without the option still nudges, while the option without
// Shift, an unfocused window or no selection consumes nothing.
TEST_P(WindowArrowTest, NudgesByOnePixelUnderTheKeyTablesConditions) {
  const WindowArrowCase& c = GetParam();
  test::EditingRig rig;
  rig.AddBox(100, 100, 10, 10);
  rig.List();
  if (c.select) SelectRow(*rig.project, rig.state, 0);
  rig.state.move_with_shift = c.with_shift_option;
  EXPECT_EQ(WindowArrow(*rig.project, rig.state, c.arrow, c.shift, c.focused), c.consumed);
  EXPECT_EQ(rig.Element(0).x, c.x);
  EXPECT_EQ(rig.Element(0).y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowArrowTest,
    testing::Values(WindowArrowCase{true, true, false, false, Arrow::kLeft, true, 99, 100},
                    WindowArrowCase{true, true, false, false, Arrow::kRight, true, 101, 100},
                    WindowArrowCase{true, true, false, false, Arrow::kUp, true, 100, 99},
                    WindowArrowCase{true, true, false, true, Arrow::kDown, true, 100, 101},
                    WindowArrowCase{true, true, true, true, Arrow::kDown, true, 100, 101},
                    WindowArrowCase{true, true, true, false, Arrow::kDown, false, 100, 100},
                    WindowArrowCase{true, false, false, false, Arrow::kDown, false, 100, 100},
                    WindowArrowCase{false, true, false, false, Arrow::kDown, false, 100, 100}));

TEST(WindowArrow, DoesNothingInModeZeroWhereTheListStillMoves) {
  test::EditingRig rig;
  // For this element, a DIGT from a script line, SelectRow leaves mode none. There WindowArrow
  // refuses the key, but ListArrow with Shift still moves the element and keeps the mode.
  rig.Add("DIGT=X:5|Y:5|DPS:9");
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  ASSERT_EQ(rig.state.mode, kSelectNone);
  EXPECT_FALSE(WindowArrow(*rig.project, rig.state, Arrow::kLeft, false, true));
  EXPECT_EQ(rig.Element(0).x, 5);
  EXPECT_TRUE(ListArrow(*rig.project, rig.state, Arrow::kLeft, true, false));
  EXPECT_EQ(rig.Element(0).x, 4);
  EXPECT_EQ(rig.state.mode, kSelectNone);
}

TEST(WindowArrow, ANudgeSelectsTheElementWithRows) {
  test::EditingRig rig;
  rig.AddBox(100, 100, 10, 10);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  // A nudge rewrites panel.x from the element's new place and switches the mode to element
  // selection.
  rig.state.panel.x = 7;  // as if a spin edit showed something else
  WindowArrow(*rig.project, rig.state, Arrow::kRight, false, true);
  EXPECT_EQ(rig.state.panel.x, 101);
  EXPECT_EQ(rig.state.mode, kSelectElement);
}

struct ListArrowCase {
  bool shift;
  bool ctrl;
  Arrow arrow;
  bool consumed;
  int x, y;
};

class ListArrowTest : public testing::TestWithParam<ListArrowCase> {};

// Ctrl alone or no modifier returns false and moves nothing.
TEST_P(ListArrowTest, MovesWithShiftByOneOrWithCtrlByTen) {
  const ListArrowCase& c = GetParam();
  test::EditingRig rig;
  rig.AddBox(100, 100, 10, 10);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_EQ(ListArrow(*rig.project, rig.state, c.arrow, c.shift, c.ctrl), c.consumed);
  EXPECT_EQ(rig.Element(0).x, c.x);
  EXPECT_EQ(rig.Element(0).y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListArrowTest,
                         testing::Values(ListArrowCase{true, false, Arrow::kLeft, true, 99, 100},
                                         ListArrowCase{true, true, Arrow::kLeft, true, 90, 100},
                                         ListArrowCase{true, true, Arrow::kDown, true, 100, 110},
                                         ListArrowCase{true, false, Arrow::kUp, true, 100, 99},
                                         ListArrowCase{false, true, Arrow::kRight, false, 100, 100},
                                         ListArrowCase{false, false, Arrow::kDown, false, 100, 100}));

// The rows start as the box and the closed G entry. Right on the entry opens it to four rows, a
// second Right is consumed but changes nothing, and Left closes the group with the entry still
// selected.
TEST(ListArrow, RightOpensAndLeftClosesAGroupKeepingTheRow) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 10, 10);
  rig.AddBox(0, 0, 10, 10, "G");
  rig.AddBox(0, 0, 10, 10, "G");
  rig.List();
  SelectRow(*rig.project, rig.state, 1);
  EXPECT_TRUE(ListArrow(*rig.project, rig.state, Arrow::kRight, false, false));
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_TRUE(ListArrow(*rig.project, rig.state, Arrow::kRight, false, false));
  EXPECT_EQ(rig.state.rows.size(), 4u);
  EXPECT_TRUE(ListArrow(*rig.project, rig.state, Arrow::kLeft, false, false));
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_FALSE(ListArrow(*rig.project, rig.state, Arrow::kUp, false, false));  // the list's own
}

TEST(ListArrow, WithoutASelectionTheKeyIsTheLists) {
  test::EditingRig rig;
  rig.AddBox(100, 100, 10, 10);
  rig.List();
  EXPECT_FALSE(ListArrow(*rig.project, rig.state, Arrow::kLeft, true, false));
  EXPECT_FALSE(WindowArrow(*rig.project, rig.state, Arrow::kLeft, true, true));
  EXPECT_EQ(rig.Element(0).x, 100);
}

// Double-clicking the entry row toggles its group and returns kNone. With the group closed the
// plain box sits at row 1 and gets kEdit, while row 2 lies past the two-row list and gets kNone.
TEST(DoubleClick, TogglesAGroupAndAsksForEditOtherwise) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 10, 10, "G");
  rig.AddBox(0, 0, 10, 10);
  rig.List();
  EXPECT_EQ(DoubleClickRow(*rig.project, rig.state, 0), DoubleClickAction::kNone);
  EXPECT_EQ(rig.state.rows.size(), 3u);
  EXPECT_EQ(rig.state.selected_row, 0);
  EXPECT_EQ(DoubleClickRow(*rig.project, rig.state, 0), DoubleClickAction::kNone);
  EXPECT_EQ(rig.state.rows.size(), 2u);
  EXPECT_EQ(DoubleClickRow(*rig.project, rig.state, 1), DoubleClickAction::kEdit);
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(DoubleClickRow(*rig.project, rig.state, 2), DoubleClickAction::kNone);
}

}  // namespace
}  // namespace velk

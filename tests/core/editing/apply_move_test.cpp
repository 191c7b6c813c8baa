/*
 * Tests ApplyMove. It shifts the selected element, or every member of a selected group, by a
 * 64-bit delta. HeldSum holds each new coordinate to the int32 range. ApplyMove shows the new
 * position in the panel and sets the element's links from the panel's name rows.
 * ElementsMovedByApply lists the element indices a move affects.
 */
#include "editing/apply_move.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "editing/delete_element.h"
#include "editing/name_rows.h"
#include "editing/selection.h"
#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct SumCase {
  int32_t v;
  int64_t d;
  int32_t sum;
};

class HeldSumTest : public testing::TestWithParam<SumCase> {};

// HeldSum adds an int64 delta to an int32 value and clamps the result to the int32 range. For
// example, kMin plus 2 * kMax + 1 lands exactly on kMax, while -5 plus 2^32 is clamped down to
// kMax.
TEST_P(HeldSumTest, HoldsTheSumAtTheEndsOfTheRange) {
  EXPECT_EQ(HeldSum(GetParam().v, GetParam().d), GetParam().sum);
}

INSTANTIATE_TEST_SUITE_P(Sums, HeldSumTest,
                         testing::Values(SumCase{5, -7, -2}, SumCase{kMax, 1, kMax}, SumCase{kMin, -1, kMin},
                                         SumCase{kMax, -1, kMax - 1}, SumCase{kMin, int64_t{kMax} * 2 + 1, kMax},
                                         SumCase{-5, int64_t{1} << 32, kMax},
                                         SumCase{0, std::numeric_limits<int64_t>::max(), kMax},
                                         SumCase{0, std::numeric_limits<int64_t>::min(), kMin}));

class ApplyMoveTest : public testing::Test {
 protected:
  void SetUp() override {
    // "@door" names DI slot 5; the name-row test picks it so that the element's enable link
    // becomes DI 5.
    ASSERT_TRUE(AddDigitalName(*rig.project, "@door", Link{RowOf("DI"), 5}));
    rig.AddBox(10, 20, 5, 5, "A", "a1");      // 0 [A, 1 a1
    rig.AddBox(30, 40, 5, 5, "B");            // 2 [B, 3
    rig.AddBox(50, 60, 5, 5);                 // 4 ungrouped
    rig.AddBox(70, 80, 5, 5, "A");            // 5 a2, after others
    rig.Add("DIGT=X:1|Y:2|INPUT:ADC.2|ENABLE:DI.1");  // 6
    // No group is opened, so the rows are [A, [B, element 4 and the DIGT, selected in the tests as
    // rows 0 to 3.
    rig.List();
    FillNameRows(*rig.project, rig.state);
  }
  test::EditingRig rig;
};

// The [A row moves a1 and also a2, even though a2 comes after other elements in the list. Elements
// 3 and 4 and the group entry itself keep their places. The panel then shows a1's new position, 13
// and 16.
TEST_F(ApplyMoveTest, AGroupEntryMovesEveryMemberOfItsGroupAndNothingElse) {
  SelectRow(*rig.project, rig.state, 0);
  ApplyMove(*rig.project, rig.state, 3, -4);
  EXPECT_EQ(rig.Element(1).x, 13);
  EXPECT_EQ(rig.Element(1).y, 16);
  EXPECT_EQ(rig.Element(5).x, 73);
  EXPECT_EQ(rig.Element(5).y, 76);
  EXPECT_EQ(rig.Element(0).x, 0);  // the entry keeps its own place
  EXPECT_EQ(rig.Element(3).x, 30);
  EXPECT_EQ(rig.Element(4).x, 50);
  EXPECT_EQ(rig.state.panel.x, 13);
  EXPECT_EQ(rig.state.panel.y, 16);
  EXPECT_EQ(ElementsMovedByApply(*rig.project, rig.state), (std::vector<size_t>{1, 5}));
}

// The visible row's entry 0 with its instance hidden resolves to "@door", so the enable link
// becomes DI 5. The input row, as FillNameRows filled it, resolves back to ADC 2.
TEST_F(ApplyMoveTest, AnElementMovesAndTakesTheLinksItsRowsName) {
  SelectRow(*rig.project, rig.state, 3);  // the DIGT
  NameRow& visible = rig.state.panel.visible;
  visible.entry = 0;  // "@door", as if the box showed it
  visible.instance_shown = false;
  ApplyMove(*rig.project, rig.state, -1, 1);
  const Struct_gr_element& digt = rig.Element(6);
  EXPECT_EQ(digt.x, 0);
  EXPECT_EQ(digt.y, 3);
  EXPECT_EQ(rig.state.panel.x, 0);
  EXPECT_EQ(digt.enable, (Link{RowOf("DI"), 5}));
  EXPECT_EQ(std::get<DigtParams>(digt.params).input, (Link{RowOf("ADC"), 2}));
  EXPECT_EQ(ElementsMovedByApply(*rig.project, rig.state), (std::vector<size_t>{6}));
}

// A zero instance and an entry of -1 resolve to no slot, so both links stay as they were even
// after an apply with no delta.
TEST_F(ApplyMoveTest, TextsThatResolveToNothingChangeNoLink) {
  SelectRow(*rig.project, rig.state, 3);
  rig.state.panel.visible.instance = 0;  // "DI." names no slot
  rig.state.panel.input.entry = -1;
  ApplyMove(*rig.project, rig.state, 0, 0);
  EXPECT_EQ(rig.Element(6).enable, (Link{RowOf("DI"), 1}));
  EXPECT_EQ(std::get<DigtParams>(rig.Element(6).params).input, (Link{RowOf("ADC"), 2}));
}

// The extreme int64 deltas hold x at kMax and y at kMin. A further step past the same ends changes
// nothing.
TEST_F(ApplyMoveTest, PositionsAreHeldAtTheEndsOfTheRange) {
  SelectRow(*rig.project, rig.state, 2);
  ApplyMove(*rig.project, rig.state, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(rig.Element(4).x, kMax);
  EXPECT_EQ(rig.Element(4).y, kMin);
  ApplyMove(*rig.project, rig.state, 1, -1);
  EXPECT_EQ(rig.Element(4).x, kMax);
  EXPECT_EQ(rig.Element(4).y, kMin);
  EXPECT_EQ(rig.state.panel.x, kMax);
}

// Selecting [B stores B's group number in the state. After the delete, row 0 is set directly, and
// the move follows that row's group A, not the stored number.
TEST_F(ApplyMoveTest, AGroupEntrySelectedAfterADeleteMovesItsOwnGroup) {
  SelectRow(*rig.project, rig.state, 1);  // [B: the selected group number is B's
  ASSERT_EQ(rig.state.group, rig.Group("B"));
  SelectRow(*rig.project, rig.state, 2);
  ASSERT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kDeleted);
  rig.state.selected_row = 0;  // [A's row, in mode 0
  ApplyMove(*rig.project, rig.state, 1, 0);
  EXPECT_EQ(rig.Element(1).x, 11);
  EXPECT_EQ(rig.Element(3).x, 30);  // B's member stays
}

// With no row selected, no element changes and the moved list is empty.
TEST_F(ApplyMoveTest, WithNothingSelectedNothingMoves) {
  const std::vector<Struct_gr_element> before = rig.project->Page(1).elements;
  ApplyMove(*rig.project, rig.state, 5, 5);
  EXPECT_EQ(rig.project->Page(1).elements, before);
  EXPECT_TRUE(ElementsMovedByApply(*rig.project, rig.state).empty());
}

}  // namespace
}  // namespace velk

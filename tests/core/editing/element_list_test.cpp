/*
 * Checks the page's element list in state.rows, which holds element indices. Ungrouped elements
 * and each group's entry are listed; other group members appear only while their group is open.
 * The fixture places A2 after B's elements, and opening A lists it there. RebuildElementList
 * clears the selection, RefreshElementList keeps the selected row while the list still has it, and
 * listing fills drawn_bounds only for listed elements.
 */
#include "editing/element_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

using test::EditingRig;

// Page 1: a, [A, A1, b, [B, B1, B2, A2 (a member of A after ungrouped ones, as
// a script can place it), c.
class ElementListTest : public testing::Test {
 protected:
  void SetUp() override {
    rig.AddBox(0, 0, 10, 10);             // 0 a
    rig.AddBox(0, 0, 10, 10, "A");        // 1 [A, 2 A1
    rig.AddBox(0, 0, 10, 10);             // 3 b
    rig.AddBox(0, 0, 10, 10, "B");        // 4 [B, 5 B1
    rig.AddBox(0, 0, 10, 10, "B");        // 6 B2
    rig.AddBox(0, 0, 10, 10, "A");        // 7 A2
    rig.AddBox(0, 0, 10, 10);             // 8 c
  }
  EditingRig rig;
};

TEST_F(ElementListTest, ListsUngroupedElementsEntriesAndTheMembersOfOpenGroups) {
  rig.List();
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 3, 4, 8}));
  rig.Open("A");
  rig.List();
  // A2 keeps its own place after B's entry, so it is row 5 rather than beside A.
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 2, 3, 4, 7, 8}));
  EXPECT_EQ(RowOfElement(rig.state, 7), 5);
  EXPECT_EQ(RowOfElement(rig.state, 5), -1);  // B is closed
}

TEST_F(ElementListTest, RebuildLeavesNoRowSelected) {
  rig.List();
  SelectRow(*rig.project, rig.state, 2);
  RebuildElementList(*rig.project, rig.state);
  EXPECT_EQ(rig.state.selected_row, -1);
}

TEST_F(ElementListTest, RefreshKeepsTheSelectedRowIndexWhileTheListHasIt) {
  rig.Open("A");
  rig.Open("B");
  rig.List();
  SelectRow(*rig.project, rig.state, 4);
  // Closing B leaves 7 rows, and selected row 4 still exists, so it stays selected.
  rig.project->groups[static_cast<size_t>(rig.Group("B"))].expanded = 0;
  RefreshElementList(*rig.project, rig.state);
  EXPECT_EQ(rig.state.rows.size(), 7u);
  EXPECT_EQ(rig.state.selected_row, 4);
  rig.project->groups[static_cast<size_t>(rig.Group("A"))].expanded = 0;
  // Closing A too leaves 5 rows, so row 6 no longer exists and the selection is cleared.
  SelectRow(*rig.project, rig.state, 6);
  RefreshElementList(*rig.project, rig.state);
  EXPECT_EQ(rig.state.rows.size(), 5u);
  EXPECT_EQ(rig.state.selected_row, -1);
}

TEST_F(ElementListTest, ListingMeasuresTheElementsItLists) {
  rig.List();
  EXPECT_EQ(rig.Element(8).drawn_bounds, (std::array<int32_t, 5>{1, 0, 0, 10, 10}));
  rig.Element(8).drawn_bounds = {};
  rig.Element(5).drawn_bounds = {};
  RefreshElementList(*rig.project, rig.state);
  EXPECT_EQ(rig.Element(8).drawn_bounds[3], 10);
  // B is closed, so its member 5 is not measured and keeps the cleared bounds.
  EXPECT_EQ(rig.Element(5).drawn_bounds[3], 0);  // B's members are not listed
}

TEST(ElementList, AThousandElementPageListsEveryElement) {
  EditingRig rig;
  for (int i = 0; i < 1000; ++i) rig.AddBox(i, i, 5, 5);
  rig.List();
  ASSERT_EQ(rig.state.rows.size(), 1000u);
  EXPECT_EQ(RowOfElement(rig.state, 999), 999);
}

}  // namespace
}  // namespace velk

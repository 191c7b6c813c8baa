/*
 * Tests DeleteSelectedElement on a page of plain elements and one group, checking the elements,
 * the rows built by List and the selection afterwards. A delete removes the element behind the
 * selected row and sets mode none. The selection stays on the row now at the same position, or
 * moves to the last row when the list got shorter. A group's entry row is refused with an outcome
 * of its own, and a delete with nothing selected does nothing.
 */
#include "editing/delete_element.h"

#include <gtest/gtest.h>

#include "editing/editor_keys.h"
#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

class DeleteTest : public testing::Test {
 protected:
  void SetUp() override {
    // The elements are a, the G entry, g1, b and c. The group starts closed, so the rows list
    // elements 0, 1, 3 and 4.
    rig.AddBox(0, 0, 1, 1, "", "a");
    rig.AddBox(0, 0, 1, 1, "G", "g1");  // [G, g1
    rig.AddBox(0, 0, 1, 1, "", "b");
    rig.AddBox(0, 0, 1, 1, "", "c");
    rig.List();
  }
  test::EditingRig rig;
};

TEST_F(DeleteTest, TheRowAtTheDeletedPositionStaysSelectedInModeZero) {
  SelectRow(*rig.project, rig.state, 2);  // b
  EXPECT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kDeleted);
  ASSERT_EQ(rig.project->Page(1).count(), 4u);
  EXPECT_EQ(rig.Element(3).comment, "c");
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 3}));
  EXPECT_EQ(rig.state.selected_row, 2);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  // So the window's arrows do nothing until c is selected again.
  EXPECT_FALSE(WindowArrow(*rig.project, rig.state, Arrow::kLeft, false, true));
  EXPECT_EQ(rig.Element(3).x, 0);
}

TEST_F(DeleteTest, TheLastRowIsSelectedWhenTheListGotShorter) {
  SelectRow(*rig.project, rig.state, 3);  // c
  DeleteSelectedElement(*rig.project, rig.state);
  EXPECT_EQ(rig.state.selected_row, 2);
  EXPECT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kDeleted);  // b, still selected
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.project->Page(1).count(), 3u);
}

TEST_F(DeleteTest, AGroupEntryIsLeftToTheGroupCommands) {
  SelectRow(*rig.project, rig.state, 1);
  EXPECT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kGroupEntry);
  EXPECT_EQ(rig.project->Page(1).count(), 5u);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
}

TEST_F(DeleteTest, NothingSelectedDeletesNothing) {
  EXPECT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kNothing);
  EXPECT_EQ(rig.project->Page(1).count(), 5u);
}

TEST(Delete, AThousandElementPageEmptiesRowByRowThenTakesNoDelete) {
  test::EditingRig rig;
  for (int i = 0; i < 1000; ++i) rig.AddBox(i, 0, 1, 1);
  rig.List();
  // selected_row is set straight to the middle of the list. Each delete keeps it there until the
  // list gets shorter, then it follows the last row down and reaches -1 when the page is empty.
  rig.state.selected_row = 500;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kDeleted);
  EXPECT_EQ(rig.project->Page(1).count(), 0u);
  EXPECT_TRUE(rig.state.rows.empty());
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kNothing);
}

}  // namespace
}  // namespace velk

/*
 * Tests ChoosePage and StartEditing. ChoosePage lists the elements of the chosen page and clears
 * any selection. StartEditing goes back to page 1, lists its rows and clears the click index while
 * keeping the grid. It fills the name rows only when the project's logic_valid is set.
 */
#include "editing/page_selector.h"

#include <gtest/gtest.h>

#include "editing/selection.h"
#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

TEST(PageSelector, ListsTheChosenPageWithNothingSelected) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 1, 1);
  rig.Add("RECTANGLE=PAGE:2|W:1|H:1");
  rig.Add("RECTANGLE=PAGE:2|W:1|H:1");
  rig.List(1);
  // A row is selected first so that the clearing by ChoosePage can be seen.
  SelectRow(*rig.project, rig.state, 0);
  ChoosePage(*rig.project, rig.state, 2);
  EXPECT_EQ(rig.state.page, 2);
  EXPECT_EQ(rig.state.rows.size(), 2u);
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  // Pages 11 and 0 are not taken: the page stays 2.
  ChoosePage(*rig.project, rig.state, 11);
  ChoosePage(*rig.project, rig.state, 0);
  EXPECT_EQ(rig.state.page, 2);
}

TEST(PageSelector, StartingToEditShowsPageOneAndFillsTheRowsForAnAcceptedLogic) {
  test::EditingRig rig;
  ASSERT_TRUE(AddDigitalName(*rig.project, "@door", Link{RowOf("DI"), 5}));
  rig.AddBox(0, 0, 1, 1);
  // A page, a click and a grid are set before StartEditing so that the test can see which of them
  // it resets and which it keeps.
  rig.state.page = 4;
  rig.state.click = {3, 2};
  rig.state.grid = 40;
  StartEditing(*rig.project, rig.state);
  EXPECT_EQ(rig.state.page, 1);
  EXPECT_EQ(rig.state.rows.size(), 1u);
  EXPECT_EQ(rig.state.click.index, -1);
  EXPECT_EQ(rig.state.grid, 40);
  EXPECT_TRUE(rig.state.panel.visible.entries.empty());  // the logic was not accepted
  // With logic_valid set, the second StartEditing fills the rows, and @door comes first.
  rig.project->logic_valid = true;
  StartEditing(*rig.project, rig.state);
  ASSERT_FALSE(rig.state.panel.visible.entries.empty());
  EXPECT_EQ(rig.state.panel.visible.entries[0].text, "@door");
}

}  // namespace
}  // namespace velk

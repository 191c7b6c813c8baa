/*
 * Tests selecting a row of the element list and what the editing panel then holds: the selection
 * mode, the position and the Visible and Input reference rows. SelectRow and SelectElement fill
 * state.mode, state.selected_row and state.panel from the chosen element. ViewOf reads the
 * selection back as an EditorView. RevealElement changes page and opens a group to select an
 * element that was not listed.
 */
#include "editing/selection.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/element_list.h"
#include "editing/name_rows.h"
#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// mode is the value state.mode must take, and input_shown says whether the Input row appears.
struct SelectCase {
  std::string statement;
  int mode;
  bool input_shown;
  std::string visible;  // the Visible reference text after the selection with rows
  std::string input;    // the Input reference text
};

void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.statement; }

class SelectElementTest : public testing::TestWithParam<SelectCase> {
 protected:
  // @door and @rpm are registered and the name rows filled before each case, so a reference to a
  // named slot can show as its name.
  void SetUp() override {
    ASSERT_TRUE(AddDigitalName(*rig.project, "@door", Link{RowOf("DI"), 5}));
    ASSERT_TRUE(AddAnalogueName(*rig.project, "@rpm", Link{RowOf("MATH"), 2}));
    rig.List();
    FillNameRows(*rig.project, rig.state);
  }
  test::EditingRig rig;
};

TEST_P(SelectElementTest, SetsModePositionAndRowsByKind) {
  const SelectCase& c = GetParam();
  // Each case adds one element at (12, -34) and selects it as row 0.
  rig.Add(c.statement);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_EQ(rig.state.mode, c.mode);
  EXPECT_EQ(rig.state.panel.x, 12);
  EXPECT_EQ(rig.state.panel.y, -34);
  EXPECT_TRUE(rig.state.panel.visible.shown);
  EXPECT_EQ(rig.state.panel.input.shown, c.input_shown);
  EXPECT_EQ(RowReferenceText(rig.state.panel.visible), c.visible);
  EXPECT_EQ(RowReferenceText(rig.state.panel.input), c.input);
}

// Every kind shows the Visible row, as "HI" where no ENABLE is given; here the Input row shows for
// the DIGT, ARROW and BAR kinds with an INPUT. The last case shows "@rpm" for an INPUT written as
// MATH.2, the slot the fixture named @rpm.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectElementTest,
    testing::Values(SelectCase{"RECTANGLE=X:12|Y:-34|W:1|H:1|ENABLE:DI.3", 1, false, "DI.3", ""},
                    SelectCase{"IMAGE=X:12|Y:-34|ENABLE:@door", 1, false, "@door", ""},
                    SelectCase{"TEXT=X:12|Y:-34|ENABLE:LO", 1, false, "LO", ""},
                    SelectCase{"PICTOGRAM=X:12|Y:-34|ENABLE:TIM.50", 1, false, "TIM.50", ""},
                    SelectCase{"DIGT=X:12|Y:-34|DPS:8|INPUT:CAN1_CHANNEL.200", 1, true, "HI", "CAN1_CHANNEL.200"},
                    SelectCase{"ARROW=X:12|Y:-34|INPUT:@rpm", 2, true, "HI", "@rpm"},
                    SelectCase{"TICKS=X:12|Y:-34", 2, false, "HI", ""},
                    SelectCase{"BAR_L=X:12|Y:-34|INPUT:VELK_RPM", 1, true, "HI", "VELK_RPM"},
                    SelectCase{"BAR_T=X:12|Y:-34|INPUT:ADC.8", 1, true, "HI", "ADC.8"},
                    SelectCase{"BAR_S=X:12|Y:-34|TYPE:V|INPUT:ADC.1", 1, true, "HI", "ADC.1"},
                    SelectCase{"BAR_S=X:12|Y:-34|TYPE:C|INPUT:MATH.2", 2, true, "HI", "@rpm"}));

TEST_F(SelectElementTest, TheInputInstanceBoxShowsForAnEntryOfSeveralInstances) {
  rig.Add("DIGT=INPUT:ADC.3");
  rig.Add("DIGT=INPUT:VELK_SPEED");
  rig.List();
  // For ADC.3 the instance box shows, with a count of 8 and instance 3. For VELK_SPEED it stays
  // hidden.
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_TRUE(rig.state.panel.input.instance_shown);
  EXPECT_EQ(rig.state.panel.input.instance_count, 8);
  EXPECT_EQ(rig.state.panel.input.instance, 3);
  SelectRow(*rig.project, rig.state, 1);
  EXPECT_FALSE(rig.state.panel.input.instance_shown);
}

TEST_F(SelectElementTest, AGroupEntryShowsWhereItsFirstMemberIsAndHidesBothRows) {
  rig.AddBox(70, 80, 5, 5, "Lamps");
  rig.List();
  // Row 0 is the Lamps entry. Its position is that of its first member, (70, 80), and neither
  // reference row is shown.
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
  EXPECT_EQ(rig.state.group, rig.Group("Lamps"));
  EXPECT_EQ(rig.state.panel.x, 70);
  EXPECT_EQ(rig.state.panel.y, 80);
  EXPECT_FALSE(rig.state.panel.visible.shown);
  EXPECT_FALSE(rig.state.panel.input.shown);
}

TEST_F(SelectElementTest, ANumericDigtOfNineDecimalsIsSelectedWithoutMarkAndLeavesThePanel) {
  rig.Add("BAR_L=X:5|Y:6|INPUT:ADC.2|ENABLE:DI.1");
  rig.Add("DIGT=X:500|Y:600|DPS:9|INPUT:VELK_RPM|ENABLE:LO");
  rig.Add("DIGT=X:500|Y:600|DPS:9|FORMAT:(XX:XX)");
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  // Selecting the nine-decimal DIGT that reads VELK_RPM sets mode none, yet moves selected_row to
  // 1. The panel keeps the BAR_L's position and references.
  SelectRow(*rig.project, rig.state, 1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.panel.x, 5);
  EXPECT_EQ(rig.state.panel.y, 6);
  EXPECT_EQ(RowReferenceText(rig.state.panel.visible), "DI.1");
  EXPECT_EQ(RowReferenceText(rig.state.panel.input), "ADC.2");
  SelectRow(*rig.project, rig.state, 2);  // a time format is not numeric
  EXPECT_EQ(rig.state.mode, kSelectElement);
  EXPECT_EQ(rig.state.panel.x, 500);
}

TEST_F(SelectElementTest, SelectingWithoutRowsLeavesTheRowsShowingWhatTheyShowed) {
  rig.Add("RECTANGLE=X:1|Y:2|W:1|H:1|ENABLE:DI.3");
  rig.Add("RECTANGLE=X:3|Y:4|W:1|H:1|ENABLE:LO");
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  // Setting selected_row by hand and calling SelectElement with false updates the position but not
  // the reference rows, which keep DI.3 from element 0.
  rig.state.selected_row = 1;
  SelectElement(*rig.project, rig.state, 1, false);
  EXPECT_EQ(rig.state.panel.x, 3);
  EXPECT_EQ(RowReferenceText(rig.state.panel.visible), "DI.3");
}

TEST_F(SelectElementTest, ARowTheListDoesNotHaveClearsTheSelection) {
  rig.AddBox(1, 1, 1, 1);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  // The list has a single row, so row 1 does not exist, and the selection is dropped instead of
  // staying on row 0.
  SelectRow(*rig.project, rig.state, 1);
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
}

TEST(ViewOf, MarksTheSelectedRowsElementOnTheListedPage) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 1, 1, "G");  // [G, member: only [G is listed
  rig.AddBox(0, 0, 1, 1);
  rig.List();
  // The grid is carried into the view unchanged.
  rig.state.grid = 60;
  SelectRow(*rig.project, rig.state, 1);
  // Row 1 lists element 2, because the member at index 1 is hidden under the closed G.
  const EditorView view = ViewOf(rig.state);
  EXPECT_EQ(view.page, 1);
  EXPECT_EQ(view.selection, kSelectElement);
  EXPECT_EQ(view.element, 2u);  // the element's index, not its row
  EXPECT_EQ(view.grid, 60);
  // Selecting the entry row gives group mode and G's number in the view.
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_EQ(ViewOf(rig.state).selection, kSelectGroup);
  EXPECT_EQ(ViewOf(rig.state).group, rig.Group("G"));
}

TEST(RevealElement, ShowsTheElementsPageOpensItsGroupAndSelectsIt) {
  test::EditingRig rig;
  rig.AddBox(1, 1, 1, 1);
  // On page 3, G's entry is element 0 and the member element 1, while only page 1 is listed.
  rig.Add("RECTANGLE=PAGE:3|X:7|Y:8|W:1|H:1|GROUP:\"G\"");
  rig.List(1);
  // RevealElement lists page 3 with G open, so the rows are the entry and the member, and it
  // selects the member's row.
  RevealElement(*rig.project, rig.state, 3, 1);
  EXPECT_EQ(rig.state.page, 3);
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectElement);
  EXPECT_EQ(rig.state.panel.x, 7);
  RevealElement(*rig.project, rig.state, 3, 2);  // no such element
  EXPECT_EQ(rig.state.selected_row, -1);
}

}  // namespace
}  // namespace velk

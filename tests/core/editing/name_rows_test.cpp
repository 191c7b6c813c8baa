/*
 * Tests the two name rows of the element panel: Visible, for the enable link, and Input. The
 * fixture adds three @names and two elements, a rectangle enabled by LO and a DIGT reading ADC.2
 * enabled by @fan. It then lists the rows and fills the name rows. The tests check the rows'
 * contents, ShowLink and RowReferenceText. They also check how ChooseNameEntry and
 * ChooseNameInstance write links into the selected element, and when they leave it alone.
 */
#include "editing/name_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/delete_element.h"
#include "editing/selection.h"
#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

class NameRowsTest : public testing::Test {
 protected:
  void SetUp() override {
    // @rpm is analogue on MATH.1 and appears in the Input row. @door on DI.5 and @fan on TIM.2 are
    // digital and appear in Visible.
    ASSERT_TRUE(AddAnalogueName(*rig.project, "@rpm", Link{RowOf("MATH"), 1}));
    ASSERT_TRUE(AddDigitalName(*rig.project, "@door", Link{RowOf("DI"), 5}));
    ASSERT_TRUE(AddDigitalName(*rig.project, "@fan", Link{RowOf("TIM"), 2}));
    rig.Add("RECTANGLE=W:10|H:10|ENABLE:LO");
    rig.Add("DIGT=INPUT:ADC.2|ENABLE:@fan");
    rig.List();
    // FillNameRows reads the project's names, so it runs after they are added.
    FillNameRows(*rig.project, rig.state);
  }
  // Returns the index of the entry with this text. If there is none it records a failure and
  // returns -1, which ChooseNameEntry is expected to ignore.
  int Entry(const NameRow& row, const std::string& text) {
    for (size_t i = 0; i < row.entries.size(); ++i)
      if (row.entries[i].text == text) return static_cast<int>(i);
    ADD_FAILURE() << text << " is no entry";
    return -1;
  }
  // The PanelRow decides which row's entries the text is looked up in.
  void Choose(PanelRow which, const std::string& text) {
    const NameRow& row = which == PanelRow::kVisible ? rig.state.panel.visible : rig.state.panel.input;
    ChooseNameEntry(*rig.project, rig.state, which, Entry(row, text));
  }
  test::EditingRig rig;
};

TEST_F(NameRowsTest, FillingPutsTheNamesFirstThenTheTableByKind) {
  const NameRow& visible = rig.state.panel.visible;
  const NameRow& input = rig.state.panel.input;
  // The counts are the @names first, then the table entries: 2 + 21 in Visible and 1 + 44 in
  // Input.
  ASSERT_EQ(visible.entries.size(), 2u + 21u);
  ASSERT_EQ(input.entries.size(), 1u + 44u);
  EXPECT_EQ(visible.entries[0].text, "@door");
  EXPECT_EQ(visible.entries[1].text, "@fan");
  EXPECT_EQ(visible.entries[2].text, "HI");
  EXPECT_EQ(visible.entries[8].text, "DI");
  // DI offers 7 instances and CAN1_CHANNEL offers 200. Both rows start on entry 0 with no instance
  // box.
  EXPECT_EQ(visible.entries[8].instances, 7);
  EXPECT_EQ(visible.entries.back().text, "IGNITION_ST");
  EXPECT_EQ(input.entries[0].text, "@rpm");
  EXPECT_EQ(input.entries[1].text, "VELK_RPM");
  EXPECT_EQ(input.entries[19].text, "CAN1_CHANNEL");
  EXPECT_EQ(input.entries[19].instances, 200);
  EXPECT_EQ(visible.entry, 0);
  EXPECT_EQ(input.entry, 0);
  EXPECT_FALSE(visible.instance_shown);
  EXPECT_FALSE(input.instance_shown);
}

struct ShowCase {
  Link link;
  // instance_count is 0 when no instance box is shown.
  std::string entry;  // empty: the name box shows nothing
  int instance_count;
  int instance;
};

class ShowLinkTest : public NameRowsTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowLinkTest, ChoosesTheEntryAndInstanceOfTheLinksName) {
  const ShowCase& c = GetParam();
  // The link's slot kind picks the row, and analogue goes to Input.
  NameRow& row = SlotKind(c.link) == ValueKind::Analogue ? rig.state.panel.input : rig.state.panel.visible;
  ShowLink(*rig.project, row, c.link);
  if (c.entry.empty()) {
    EXPECT_EQ(row.entry, -1);
  } else {
    ASSERT_GE(row.entry, 0);
    EXPECT_EQ(row.entries[static_cast<size_t>(row.entry)].text, c.entry);
  }
  // ShowLink is expected to leave last_entry equal to the entry it chose.
  EXPECT_EQ(row.last_entry, row.entry);
  EXPECT_EQ(row.instance_shown, c.instance_count > 0);
  EXPECT_EQ(row.instance_count, c.instance_count);
  EXPECT_EQ(row.instance, c.instance);
}

// DI.5 shows as @door and MATH.1 as @rpm, because a name is chosen before the table entry. HI has
// no instance box. An empty Link, and DI.9 past DI's 7 instances, choose no entry (-1).
INSTANTIATE_TEST_SUITE_P(Links, ShowLinkTest,
                         testing::Values(ShowCase{Link{RowOf("DI"), 3}, "DI", 7, 3},
                                         ShowCase{Link{RowOf("DI"), 5}, "@door", 0, 0},  // an @name first
                                         ShowCase{Link{RowOf("HI"), 1}, "HI", 0, 0},
                                         ShowCase{Link{RowOf("CAN2_CHANNEL"), 200}, "CAN2_CHANNEL", 200, 200},
                                         ShowCase{Link{RowOf("MATH"), 1}, "@rpm", 0, 0},
                                         ShowCase{Link{}, "", 0, 0},
                                         ShowCase{Link{RowOf("DI"), 9}, "", 0, 0}));  // no such slot

// With the instance shown the text is the name, a dot and the instance. Instance 0 leaves a bare
// trailing dot, and a row that is not shown gives "".
TEST_F(NameRowsTest, TheReferenceTextFollowsWhatTheRowShows) {
  NameRow row = rig.state.panel.visible;
  row.entry = Entry(row, "DI");
  EXPECT_EQ(RowReferenceText(row), "DI");
  row.instance_shown = true;
  row.instance = 4;
  EXPECT_EQ(RowReferenceText(row), "DI.4");
  row.instance = 0;
  EXPECT_EQ(RowReferenceText(row), "DI.");
  row.shown = false;
  EXPECT_EQ(RowReferenceText(row), "");
}

// Choosing DI starts at instance 1 and writes DI.1. Instance 6 writes DI.6 with no name. Choosing
// @door writes its link DI.5, keeps the name, hides the instance box and leaves the mode on
// kSelectElement.
TEST_F(NameRowsTest, ChoosingAnEntryLinksTheSelectedElementAndKeepsItsName) {
  SelectRow(*rig.project, rig.state, 0);
  Choose(PanelRow::kVisible, "DI");
  EXPECT_EQ(rig.state.panel.visible.instance_count, 7);
  EXPECT_EQ(rig.state.panel.visible.instance, 1);
  EXPECT_EQ(rig.Element(0).enable, (Link{RowOf("DI"), 1}));
  ChooseNameInstance(*rig.project, rig.state, PanelRow::kVisible, 6);
  EXPECT_EQ(rig.Element(0).enable, (Link{RowOf("DI"), 6}));
  EXPECT_EQ(rig.Element(0).enable_name, "");
  Choose(PanelRow::kVisible, "@door");
  EXPECT_EQ(rig.Element(0).enable, (Link{RowOf("DI"), 5}));
  EXPECT_EQ(rig.Element(0).enable_name, "@door");
  EXPECT_FALSE(rig.state.panel.visible.instance_shown);
  EXPECT_EQ(rig.state.mode, kSelectElement);
}

// The Input row writes only DigtParams::input. The enable link and its name from the fixture stay
// as they were.
TEST_F(NameRowsTest, ChoosingAnInputSetsTheInputLinkAndLeavesTheEnable) {
  SelectRow(*rig.project, rig.state, 1);
  Choose(PanelRow::kInput, "CAN1_CHANNEL");
  ChooseNameInstance(*rig.project, rig.state, PanelRow::kInput, 17);
  EXPECT_EQ(std::get<DigtParams>(rig.Element(1).params).input, (Link{RowOf("CAN1_CHANNEL"), 17}));
  EXPECT_TRUE(rig.state.panel.input.instance_shown);
  EXPECT_EQ(rig.Element(1).enable, (Link{RowOf("TIM"), 2}));
  EXPECT_EQ(rig.Element(1).enable_name, "@fan");
}

TEST_F(NameRowsTest, AnEntryThatNoLongerResolvesLeavesTheLink) {
  SelectRow(*rig.project, rig.state, 1);
  rig.project->names.clear();  // a Build dropped every @name; the boxes still offer them
  // With the names gone, @door and @rpm resolve to no link, so both links stay as they were.
  Choose(PanelRow::kVisible, "@door");
  Choose(PanelRow::kInput, "@rpm");
  EXPECT_EQ(rig.Element(1).enable, (Link{RowOf("TIM"), 2}));
  EXPECT_EQ(std::get<DigtParams>(rig.Element(1).params).input, (Link{RowOf("ADC"), 2}));
  EXPECT_EQ(rig.Element(1).enable_name, "@door");  // kept for the next Build to link through
}

// With no row selected, only the box updates (TIM offers 50 instances) and neither element
// changes.
TEST_F(NameRowsTest, WithoutASelectedRowOnlyTheBoxesChange) {
  Choose(PanelRow::kVisible, "TIM");
  EXPECT_EQ(rig.state.panel.visible.instance_count, 50);
  EXPECT_EQ(rig.Element(0).enable, kLinkLo);
  EXPECT_EQ(rig.Element(1).enable, (Link{RowOf("TIM"), 2}));
}

// Choosing the entry already shown keeps instance 4 and does not reset it to 1.
TEST_F(NameRowsTest, TheSameEntryAgainKeepsTheChosenInstance) {
  SelectRow(*rig.project, rig.state, 0);
  Choose(PanelRow::kVisible, "DI");
  ChooseNameInstance(*rig.project, rig.state, PanelRow::kVisible, 4);
  Choose(PanelRow::kVisible, "DI");
  EXPECT_EQ(rig.state.panel.visible.instance, 4);
  EXPECT_EQ(rig.Element(0).enable, (Link{RowOf("DI"), 4}));
}

TEST_F(NameRowsTest, AGroupEntryLeftSelectedByADeleteTakesNoEnableName) {
  rig.AddBox(0, 0, 5, 5, "G");  // 2 [G, 3
  rig.List();
  SelectRow(*rig.project, rig.state, 1);
  // After the delete the selection rests on the group entry at row 1.
  ASSERT_EQ(DeleteSelectedElement(*rig.project, rig.state), DeleteOutcome::kDeleted);
  ASSERT_EQ(rig.Element(1).kind, kKindGroup);  // now on the deleted row, in mode 0, the Visible row still shown
  // Choosing @door here gives the group no enable_name, and the element after it keeps x at 0.
  Choose(PanelRow::kVisible, "@door");
  EXPECT_EQ(rig.Element(1).enable_name, "");
  EXPECT_EQ(rig.Element(2).x, 0);
}

// Each of these picks is ignored: the hidden Input row, entries 1000 and -1 outside the box, and
// an instance for LO.
TEST_F(NameRowsTest, AHiddenRowOrAnEntryOutsideTheBoxTakesNoPick) {
  SelectRow(*rig.project, rig.state, 0);  // a rectangle: the Input row is hidden
  ChooseNameEntry(*rig.project, rig.state, PanelRow::kInput, 3);
  ChooseNameEntry(*rig.project, rig.state, PanelRow::kVisible, 1000);
  ChooseNameEntry(*rig.project, rig.state, PanelRow::kVisible, -1);
  ChooseNameInstance(*rig.project, rig.state, PanelRow::kVisible, 2);  // LO has no instance box
  // The Input row stays on entry 0 and the rectangle's enable stays LO.
  EXPECT_EQ(rig.state.panel.input.entry, 0);
  EXPECT_EQ(rig.Element(0).enable, kLinkLo);
}

}  // namespace
}  // namespace velk

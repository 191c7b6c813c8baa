/*
 * Tests adding a new element to page 1. AddKindOf finds the add record for a kind. BeginAdd checks
 * the colour and font libraries and the page's room, presets the panel and clears the typed name.
 * PlaceForAdd picks the spot in the element list, NewParams and NewElement build the element, and
 * InsertNewElement puts it there and selects its row. Callers run these steps in that order, as
 * AddWithDefaults does. Results are checked through the line WriteScript emits, the order of
 * element comments and the group numbers.
 */
#include "editing/add_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/selection.h"
#include "script/writer.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// The line the script gets for element `index` of page 1.
std::string ScriptLine(const Project& project, size_t index) {
  // The whole project is written, and the element lines are counted in order: lines that start
  // with PAGE and lines without "=PAGE:" are skipped. The index-th remaining line is returned.
  std::vector<std::string> lines;
  WriteScript(project, lines);
  std::string keyword(kElementKeywords[project.Page(1).elements[index].kind]);
  size_t seen = 0;
  for (const std::string& line : lines) {
    if (line.rfind("PAGE", 0) == 0 || line.find("=PAGE:") == std::string::npos) continue;
    if (seen++ == index) return line;
  }
  // Returns an empty string when the page has fewer element lines than index + 1.
  return "";
}

// Runs an add with the Ok of its dialog and the record's defaults.
bool AddWithDefaults(test::EditingRig& rig, uint32_t kind, const std::string& name = "") {
  const AddKind* add = AddKindOf(kind);
  // BeginAdd returns a refusal text, or nullopt when the add may go ahead. An unknown kind or any
  // refusal returns false before the list is touched.
  if (!add || BeginAdd(*rig.project, rig.state, *add)) return false;
  // BeginAdd clears current_comment, so the name typed in the dialog has to be set after it.
  rig.project->current_comment = name;
  const AddPlace place = PlaceForAdd(*rig.project, rig.state);
  return InsertNewElement(*rig.project, rig.state, place,
                          NewElement(*rig.project, rig.state, *add, place, NewParams(*rig.project, kind)));
}

struct AddCase {
  uint32_t kind;
  const char* caption;
  // The panel position BeginAdd shows for this kind.
  int preset_x, preset_y;
  const char* line;  // as the script writes the new element
};

class AddTable : public testing::TestWithParam<AddCase> {};

TEST_P(AddTable, CaptionPresetsAndTheElementAsWritten) {
  const AddCase& c = GetParam();
  test::EditingRig rig;
  // Two colours and one font let every kind pass the library checks; Bar S uses colour 2 as its
  // second colour.
  rig.project->palette.count = 2;
  rig.project->fonts.names = {"a.fnt"};
  rig.List();
  const AddKind* add = AddKindOf(c.kind);
  ASSERT_NE(add, nullptr);
  EXPECT_STREQ(add->caption, c.caption);
  // BeginAdd must clear this leftover name, as checked below.
  rig.project->current_comment = "left over";
  ASSERT_EQ(BeginAdd(*rig.project, rig.state, *add), std::nullopt);
  EXPECT_EQ(rig.state.panel.x, c.preset_x);
  EXPECT_EQ(rig.state.panel.y, c.preset_y);
  EXPECT_EQ(rig.project->current_comment, "");
  const AddPlace place = PlaceForAdd(*rig.project, rig.state);
  ASSERT_TRUE(InsertNewElement(*rig.project, rig.state, place,
                               NewElement(*rig.project, rig.state, *add, place, NewParams(*rig.project, c.kind))));
  // On an empty page, the new element is index 0 and row 0 becomes selected.
  EXPECT_EQ(ScriptLine(*rig.project, 0), c.line);
  EXPECT_EQ(rig.state.selected_row, 0);
}

// Arrow, Ticks and Bar T preset the panel to a position, and that position is what they write. Bar
// L and Bar S show 0, 0 in the panel yet write X:100 and Y:100. The default text alignment writes
// as C.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AddTable,
    testing::Values(
        AddCase{kKindText, "Add text", 0, 0, "TEXT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:C|COLOUR:1|FONT:1|TEXT:\"12345\";"},
        AddCase{kKindDigt, "Add digt", 0, 0,
                "DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:R|COLOUR:1|FONT:1|INPUT:ADC.1|DPS:0;"},
        AddCase{kKindImage, "Image select", 0, 0, "IMAGE=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:1;"},
        AddCase{kKindRectangle, "Add rect", 0, 0,
                "RECTANGLE=PAGE:1|ENABLE:HI|X:0|Y:0|W:50|H:50|COLOUR1:1|STYLE:SOLID;"},
        AddCase{kKindPictogram, "Add pictogramm", 0, 0, "PICTOGRAM=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:1|COLOUR:1;"},
        AddCase{kKindArrow, "Add arrow", 512, 300,
                "ARROW=PAGE:1|ENABLE:HI|X:512|Y:300|IMAGE:1|XC:0|YC:0|FIRST_ANGLE:-120.000000|"
                "LAST_ANGLE:120.000000|FIRST_INPUT:0.000000|LAST_INPUT:100.000000|INPUT:ADC.1;"},
        AddCase{kKindTicks, "Add ticks", 100, 100,
                "TICKS=PAGE:1|ENABLE:HI|X:100|Y:100|YC:200|FIRST_VALUE:-120|LAST_VALUE:120|DIVIDER:2|IMAGE:1|"
                "COLOUR:1|TYPE:H;"},
        AddCase{kKindBarT, "Add bar T", 100, 100,
                "BAR_T=PAGE:1|ENABLE:HI|X:100|Y:100|TYPE:H|W:200|IMAGE:1|FIRST_INPUT:0.000000|"
                "LAST_INPUT:5.000000|INPUT:ADC.1|COLOUR:1;"},
        AddCase{kKindBarL, "Add bar L", 0, 0,
                "BAR_L=PAGE:1|ENABLE:HI|X:100|Y:100|TYPE:H|IMAGE1:1|IMAGE2:1|FIRST_INPUT:0.000000|"
                "LAST_INPUT:5.000000|INPUT:ADC.1;"},
        AddCase{kKindBarS, "Add bar S", 0, 0,
                "BAR_S=PAGE:1|ENABLE:HI|X:100|Y:100|TYPE:H|W:20|H:100|COLOUR1:1|COLOUR2:2|"
                "FIRST_INPUT:0.000000|LAST_INPUT:5.000000|INPUT:ADC.1;"}));

struct CheckCase {
  uint32_t kind;
  bool colours, fonts;
  // The message BeginAdd should return, or nullptr when it returns nullopt.
  const char* refusal;  // nullptr: the dialog opens
};

class LibraryChecks : public testing::TestWithParam<CheckCase> {};

// Text and Digt refuse without either library, and when both are missing the colour message is the
// one returned. Rectangle opens with colours but no fonts. Image, Arrow, Ticks, Bar L and Bar S
// open with neither library. A refusal leaves current_comment as it was.
TEST_P(LibraryChecks, TheColourLibraryIsCheckedBeforeTheFonts) {
  const CheckCase& c = GetParam();
  test::EditingRig rig;
  rig.project->palette.count = c.colours ? 1 : 0;
  if (c.fonts) rig.project->fonts.names = {"a.fnt"};
  rig.List();
  rig.project->current_comment = "kept";
  const auto refusal = BeginAdd(*rig.project, rig.state, *AddKindOf(c.kind));
  if (!c.refusal) {
    EXPECT_EQ(refusal, std::nullopt);
    return;
  }
  EXPECT_EQ(refusal, c.refusal);
  EXPECT_EQ(rig.project->current_comment, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LibraryChecks,
    testing::Values(CheckCase{kKindText, false, false, kNoColours}, CheckCase{kKindText, true, false, kNoFonts},
                    CheckCase{kKindDigt, false, true, kNoColours}, CheckCase{kKindDigt, true, false, kNoFonts},
                    CheckCase{kKindRectangle, false, true, kNoColours}, CheckCase{kKindRectangle, true, false, nullptr},
                    CheckCase{kKindPictogram, false, true, kNoColours}, CheckCase{kKindBarT, false, true, kNoColours},
                    CheckCase{kKindImage, false, false, nullptr}, CheckCase{kKindArrow, false, false, nullptr},
                    CheckCase{kKindTicks, false, false, nullptr}, CheckCase{kKindBarL, false, false, nullptr},
                    CheckCase{kKindBarS, false, false, nullptr}));

class AddPlacement : public testing::Test {
 protected:
  // Group G is opened, so its members show as rows beneath the group entry, whose element comment
  // is "G".
  void SetUp() override {
    rig.AddBox(0, 0, 1, 1, "", "a");
    rig.AddBox(0, 0, 1, 1, "G", "g1");  // [G, g1
    rig.AddBox(0, 0, 1, 1, "G", "g2");
    rig.AddBox(0, 0, 1, 1, "", "b");
    rig.Open("G");
    rig.List();  // rows: a, [G, g1, g2, b
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Struct_gr_element& e : rig.project->Page(1).elements) names.push_back(e.comment);
    return names;
  }
  test::EditingRig rig;
};

// With no row selected, the new element goes to index 0 outside any group, and its row is
// selected.
TEST_F(AddPlacement, WithoutASelectionTheElementComesFirstInNoGroup) {
  ASSERT_TRUE(AddWithDefaults(rig, kKindArrow, "new"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"new", "a", "G", "g1", "g2", "b"}));
  EXPECT_EQ(rig.Element(0).group_number, 0);
  EXPECT_EQ(rig.state.selected_row, 0);
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 0);
}

// Selecting g2 (row 3) puts the new element just before g2 and inside G. Row 3 stays selected and
// now shows the new element.
TEST_F(AddPlacement, BeforeASelectedMemberAndInItsGroup) {
  SelectRow(*rig.project, rig.state, 3);  // g2
  ASSERT_TRUE(AddWithDefaults(rig, kKindArrow, "new"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "G", "g1", "new", "g2", "b"}));
  EXPECT_EQ(rig.Element(3).group_number, rig.Group("G"));
  EXPECT_EQ(rig.state.selected_row, 3);
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 3);
}

// Selecting the group entry puts the new element before the entry and outside the group.
TEST_F(AddPlacement, BeforeASelectedGroupEntryInNoGroup) {
  SelectRow(*rig.project, rig.state, 1);  // [G
  ASSERT_TRUE(AddWithDefaults(rig, kKindArrow, "new"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "new", "G", "g1", "g2", "b"}));
  EXPECT_EQ(rig.Element(1).group_number, 0);
  EXPECT_EQ(rig.state.selected_row, 1);
}

// At 1000 elements BeginAdd returns kPageFull and leaves the panel untouched. InsertNewElement
// also refuses on its own when called without BeginAdd, so the count stays at 1000.
TEST(AddFullPage, AThousandElementPageRefusesTheAdd) {
  test::EditingRig rig;
  for (int i = 0; i < 1000; ++i) rig.AddBox(i, 0, 1, 1);
  rig.List();
  rig.state.panel.x = 7;
  EXPECT_EQ(BeginAdd(*rig.project, rig.state, *AddKindOf(kKindArrow)), kPageFull);
  EXPECT_EQ(rig.state.panel.x, 7);  // the spin edits keep what they showed
  const AddPlace place = PlaceForAdd(*rig.project, rig.state);
  EXPECT_FALSE(InsertNewElement(*rig.project, rig.state, place,
                                NewElement(*rig.project, rig.state, *AddKindOf(kKindArrow), place, ArrowParams{})));
  EXPECT_EQ(rig.project->Page(1).count(), 1000u);
}

// A horizontal bar S writes no angles, yet a later switch to Circular shows them.
TEST(AddDefaults, BarSCarriesItsAnglesAndRectangleItsSecondColour) {
  // Defaults for fields a kind may not write: Bar S carries angles of -120 and 120, the
  // Rectangle's second colour is 0, and the Text alignment is 2.
  Project project;
  const auto bar = std::get<BarSParams>(NewParams(project, kKindBarS));
  EXPECT_EQ(bar.first_angle, -120.0f);
  EXPECT_EQ(bar.last_angle, 120.0f);
  EXPECT_EQ(std::get<RectangleParams>(NewParams(project, kKindRectangle)).colour2, 0);
  EXPECT_EQ(std::get<TextParams>(NewParams(project, kKindText)).alignment, 2);
}

TEST(AddKinds, GroupAndPlaceholdersHaveNoAdd) {
  // Kinds 0, 4 and 7 and the group kind have no add record.
  for (uint32_t kind : {0u, 4u, 7u, static_cast<uint32_t>(kKindGroup)}) EXPECT_EQ(AddKindOf(kind), nullptr) << kind;
}

}  // namespace
}  // namespace velk

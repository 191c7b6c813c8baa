/*
 * Checks RowLookOf, which gives an element's row in the list as an icon, a label, their left
 * offsets and a level text. Each kind in the cases has its own icon from 0 to 9, group entries
 * have 10 when open and 11 when closed, and an unknown kind has -1. The label is the element's
 * comment, or a TEXT element's text when the comment is empty. The level shows HI or LO from the
 * ENABLE input and HI when there is none, while a group entry shows no level.
 */
#include "editing/element_row_look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

struct RowCase {
  std::vector<std::string> statements;  // the last one's element is looked at
  std::string comment;
  int icon;
  int icon_left;
  std::string label;
  int label_left;
  std::string level;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.statements.back(); }

class RowLookTest : public testing::TestWithParam<RowCase> {};

TEST_P(RowLookTest, ShowsIconTextsAndLevel) {
  const RowCase& c = GetParam();
  test::EditingRig rig;
  // Every statement gets the case's comment; only the last element of page 1 is checked.
  for (const std::string& statement : c.statements) rig.Add(statement, c.comment);
  rig.Open("G");
  *rig.project->Digital(ResolveDigital(*rig.project, "DI.2")) = 1;
  const ElementRowLook look = RowLookOf(*rig.project, rig.project->Page(1).elements.back());
  EXPECT_EQ(look.icon, c.icon);
  EXPECT_EQ(look.icon_left, c.icon_left);
  EXPECT_EQ(look.label, c.label);
  EXPECT_EQ(look.label_left, c.label_left);
  EXPECT_EQ(look.level, c.level);
}

// A member of the open group G moves the icon's left offset from 1 to 21 but keeps the label at
// 70.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RowLookTest,
    testing::Values(
        RowCase{{"RECTANGLE=W:1|H:1"}, "Panel", 0, 1, "Panel", 70, "HI"},
        RowCase{{"IMAGE=IMAGE:1|ENABLE:LO"}, "", 1, 1, "", 70, "LO"},
        RowCase{{"TEXT=TEXT:\"км/ч\"|ENABLE:DI.2"}, "", 2, 1, "км/ч", 70, "HI"},
        RowCase{{"TEXT=TEXT:\"км/ч\"|ENABLE:DI.3"}, "Unit", 2, 1, "Unit", 70, "LO"},
        RowCase{{"DIGT=DPS:1"}, "", 3, 1, "", 70, "HI"},
        RowCase{{"ARROW=IMAGE:1"}, "", 4, 1, "", 70, "HI"},
        RowCase{{"TICKS=IMAGE:1"}, "", 5, 1, "", 70, "HI"},
        RowCase{{"BAR_L=IMAGE1:1"}, "", 6, 1, "", 70, "HI"},
        RowCase{{"BAR_T=W:1"}, "", 7, 1, "", 70, "HI"},
        RowCase{{"BAR_S=TYPE:C"}, "", 8, 1, "", 70, "HI"},
        RowCase{{"PICTOGRAM=IMAGE:1"}, "", 9, 1, "", 70, "HI"},
        // A member is indented, its texts are not.
        RowCase{{"TEXT=TEXT:\"x\"|GROUP:\"G\""}, "", 2, 21, "x", 70, "HI"}));

TEST(RowLook, AGroupEntryShowsItsStateAndNameWithoutIndentOrLevel) {
  test::EditingRig rig;
  rig.AddBox(0, 0, 1, 1, "G");
  rig.AddBox(0, 0, 1, 1, "H");
  rig.Open("G");
  const ElementRowLook open = RowLookOf(*rig.project, rig.Element(0));
  EXPECT_EQ(open.icon, 10);
  EXPECT_EQ(open.icon_left, 1);
  EXPECT_EQ(open.label, "G");
  EXPECT_EQ(open.label_left, 30);
  EXPECT_EQ(open.level, "");
  // Element 2 is H's entry, and H is closed.
  EXPECT_EQ(RowLookOf(*rig.project, rig.Element(2)).icon, 11);
}

TEST(RowLook, AnElementOfNoKnownKindHasNoIcon) {
  test::EditingRig rig;
  Struct_gr_element strange;
  strange.kind = 4;
  strange.comment = "?";
  EXPECT_EQ(RowLookOf(*rig.project, strange).icon, -1);
  EXPECT_EQ(RowLookOf(*rig.project, strange).label, "?");
}

}  // namespace
}  // namespace velk

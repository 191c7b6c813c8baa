/*
 * Checks that SelectionOf gives each kind of drawn element its selection mode, and that an element
 * tied to a group is selected through that group. Each case builds page 1 through a DrawRig from
 * statement text and inspects an element of it.
 */
#include "emulation/selection_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "support/draw_rig.h"

namespace velk {
namespace {

// One statement and the mode SelectionOf must give the element it adds; every such case also
// expects group 0.
struct SelectionCase {
  std::string statement;
  int mode;
};

class SelectionOfTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionOfTest, GivesTheKindsMode) {
  test::DrawRig rig;
  rig.Add(GetParam().statement);
  // The element checked is the last on page 1, the one the statement just added.
  const Selection selection = SelectionOf(rig.project->Page(1).elements.back());
  EXPECT_EQ(selection.mode, GetParam().mode);
  EXPECT_EQ(selection.group, 0);
}

// BAR_S changes mode with its TYPE, and DIGT with DPS and FORMAT: DPS:9 alone gives mode 0, but
// DPS:9 with a FORMAT gives 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionOfTest,
    testing::Values(SelectionCase{"RECTANGLE=W:1|H:1", 1}, SelectionCase{"IMAGE=IMAGE:1", 1},
                    SelectionCase{"TEXT=TEXT:\"a\"", 1}, SelectionCase{"BAR_L=IMAGE1:1|IMAGE2:2", 1},
                    SelectionCase{"BAR_T=W:10|H:10", 1}, SelectionCase{"PICTOGRAM=IMAGE:1", 1},
                    SelectionCase{"ARROW=IMAGE:1", 2}, SelectionCase{"TICKS=IMAGE:1", 2},
                    SelectionCase{"BAR_S=TYPE:H", 1}, SelectionCase{"BAR_S=TYPE:V", 1},
                    SelectionCase{"BAR_S=TYPE:C", 2}, SelectionCase{"DIGT=DPS:8", 1},
                    SelectionCase{"DIGT=DPS:9", 0}, SelectionCase{"DIGT=FORMAT:(XX:XX:XX)|DPS:9", 1}));

TEST(SelectionOf, AGroupEntrySelectsItsGroup) {
  test::DrawRig rig;
  rig.Add("RECTANGLE=W:1|H:1|GROUP:\"B\"");
  rig.Add("RECTANGLE=W:1|H:1|GROUP:\"A\"");
  // Group B is added before A, so this passes only if the element names A's group, as FindGroup
  // finds it on page 1, and not B's.
  const Selection selection = SelectionOf(rig.project->Page(1).elements[2]);
  EXPECT_EQ(selection.mode, kSelectGroup);
  EXPECT_EQ(selection.group, FindGroup(*rig.project, "A", 1));
  EXPECT_NE(selection.group, FindGroup(*rig.project, "B", 1));
}

}  // namespace
}  // namespace velk

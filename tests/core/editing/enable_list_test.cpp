#include "editing/enable_list.h"

#include <gtest/gtest.h>

#include "editing/name_rows.h"
#include "editing/selection.h"
#include "script/references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

class EnableListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddDigitalName(*rig.project, "@door", Link{RowOf("DI"), 5}));
    rig.Add("RECTANGLE=W:10|H:10|ENABLE:DI.3", "di3");
    rig.Add("RECTANGLE=W:10|H:10|ENABLE:@door", "door");
    rig.Add("DIGT=INPUT:ADC.2|ENABLE:LO", "digt");
    rig.AddBox(0, 0, 5, 5, "G", "g1");
    rig.List();
    FillNameRows(*rig.project, rig.state);
  }
  std::string Chosen(int row) {
    SelectRow(*rig.project, rig.state, row);
    const std::optional<EnableList> list = EnableListFor(*rig.project, rig.state);
    EXPECT_TRUE(list);
    if (!list || list->chosen < 0) return {};
    return list->entries[static_cast<size_t>(list->chosen)];
  }
  test::EditingRig rig;
};

TEST_F(EnableListTest, ListsTheVisibleEntriesWithTheEnableInputsChosen) {
  EXPECT_EQ(Chosen(0), "DI");
  EXPECT_EQ(Chosen(1), "@door");  // the @name before the slot it names
  EXPECT_EQ(Chosen(2), "LO");
  EXPECT_EQ(Chosen(3), "");       // a GROUP entry has no ENABLE input
  const std::optional<EnableList> list = EnableListFor(*rig.project, rig.state);
  ASSERT_EQ(list->entries.size(), rig.state.panel.visible.entries.size());
  for (size_t i = 0; i < list->entries.size(); ++i) EXPECT_EQ(list->entries[i], rig.state.panel.visible.entries[i].text);
  ClearSelection(rig.state);
  EXPECT_FALSE(EnableListFor(*rig.project, rig.state));
}

TEST_F(EnableListTest, EnterReappliesTheRowsAsTheyStand) {
  SelectRow(*rig.project, rig.state, 2);  // digt: Visible LO, Input ADC.2
  SelectRow(*rig.project, rig.state, 0);  // di3: Visible DI.3
  // The digt selected without rows: they name DI.3 and ADC.2, the element is still LO.
  rig.state.selected_row = 2;
  SelectElement(*rig.project, rig.state, 2, false);
  const int x = rig.Element(2).x;
  ReapplyRows(*rig.project, rig.state);
  EXPECT_EQ(rig.Element(2).enable, (Link{RowOf("DI"), 3}));
  EXPECT_EQ(std::get<DigtParams>(rig.Element(2).params).input, (Link{RowOf("ADC"), 2}));
  EXPECT_EQ(rig.Element(2).x, x);
  EXPECT_EQ(rig.state.panel.visible.instance, 3);  // selected without rows: the rows stay as they were
}

}  // namespace
}  // namespace velk

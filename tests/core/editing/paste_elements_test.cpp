/*
 * Tests copying the selected row into clipboard content and pasting content back into a page:
 * where the paste lands, which group it joins, how its links resolve and when it is refused. The
 * fixture builds two pages with closed groups. Copied lists page 1, selects a row, copies it and
 * sends the content through WritePayload and ReadPayload, so the paste sees what a reader of the
 * clipboard bytes gets. Words spells a page as its elements' comments in order, so one string
 * shows where an insertion went. A row given to SelectRow refers to the rows of the latest
 * listing, so tests list the page they select on first.
 */
#include "editing/paste_elements.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/copy_selection.h"
#include "editing/element_list.h"
#include "editing/groups.h"
#include "editing/kind_table.h"
#include "editing/selection.h"
#include "model/input_references.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// Page 1: a, the closed group "Gauge" (needle, scale, dial), b, the closed
// group "Pair" (p1, p2). Page 2: x, y. Rows of page 1: a, Gauge, b, Pair.
class PasteTest : public testing::Test {
 protected:
  // Counting GROUP entries, page 1 holds a 0, Gauge 1, needle 2, scale 3, dial 4, b 5, Pair 6, p1
  // 7, p2 8; the Element indices used by the tests rely on this order.
  void SetUp() override {
    rig.AddBox(10, 10, 5, 5, "", "a");
    rig.Add("ARROW=X:100|Y:50|INPUT:ADC.2|ENABLE:DI.3|GROUP:\"Gauge\"", "needle");
    rig.Add("TICKS=X:100|Y:50|YC:80|GROUP:\"Gauge\"", "scale");
    rig.Add("TEXT=X:90|Y:40|TEXT:\"km/h\"|GROUP:\"Gauge\"", "dial");
    rig.AddBox(20, 20, 5, 5, "", "b");
    rig.AddBox(30, 30, 5, 5, "Pair", "p1");
    rig.AddBox(40, 40, 5, 5, "Pair", "p2");
    rig.Add("RECTANGLE=PAGE:2|W:5|H:5", "x");
    rig.Add("RECTANGLE=PAGE:2|W:5|H:5", "y");
    rig.List();
  }
  // What Copy puts on the clipboard with the row `row` of page 1 selected,
  // read back as a paste reads it.
  ClipboardContent Copied(int row) {
    // Listing page 1 first makes `row` mean the same thing whichever page an earlier step listed.
    rig.List(1);
    SelectRow(*rig.project, rig.state, row);
    const std::optional<ClipboardContent> content = CopySelection(*rig.project, rig.state);
    EXPECT_TRUE(content);
    // The EXPECT on refusal fails the test if ReadPayload turned the written bytes down, so only
    // accepted content reaches a paste.
    const PayloadRead read = ReadPayload(WritePayload(*content).bytes);
    EXPECT_EQ(read.refusal, "");
    return read.content;
  }
  std::string Words(int page) {
    std::string words;
    for (const Struct_gr_element& element : rig.project->Page(page).elements)
      words += (words.empty() ? "" : " ") + element.comment;
    return words;
  }
  test::EditingRig rig;
};

TEST_F(PasteTest, CopyingAGroupEntryTakesEveryMemberOfTheClosedGroup) {
  // Row 1 is the closed Gauge entry, so the copy takes the group's members rather than the entry
  // element itself.
  SelectRow(*rig.project, rig.state, 1);
  const std::optional<ClipboardContent> content = CopySelection(*rig.project, rig.state);
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->group);
  EXPECT_EQ(content->group_name, "Gauge");
  ASSERT_EQ(content->elements.size(), 3u);
  EXPECT_EQ(content->elements[0].comment, "needle");
  EXPECT_EQ(content->elements[2].comment, "dial");
  // With the selection cleared there is nothing to copy, and CopySelection returns no value.
  ClearSelection(rig.state);
  EXPECT_FALSE(CopySelection(*rig.project, rig.state));
}

TEST_F(PasteTest, AGroupPastesAsANewClosedGroupAtTheSelectedRow) {
  const ClipboardContent gauge = Copied(1);
  // The suggested name for the new group is derived from the copied one: "Gauge" gives
  // "Gauge_add_1".
  EXPECT_EQ(PastedGroupName(gauge), "Gauge_add_1");
  rig.List(2);
  SelectRow(*rig.project, rig.state, 1);  // y
  // A nullopt from PasteRefusal means the paste may go ahead; PasteContent then takes the name to
  // give the new group.
  EXPECT_EQ(PasteRefusal(*rig.project, rig.state, gauge), std::nullopt);
  const PlacedElements placed = PasteContent(*rig.project, rig.state, gauge, "Gauge_add_1");
  // Four placed elements are a new GROUP entry plus the three members, inserted before y at index
  // 1, which pushes y to index 5.
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(Words(2), "x Gauge_add_1 needle scale dial y");
  // Gauge and Pair already hold group numbers, so the new group gets 3, next_group advances to 4,
  // and the group starts closed.
  const int group = FindGroup(*rig.project, "Gauge_add_1", 2);
  EXPECT_EQ(group, 3);
  EXPECT_EQ(rig.project->next_group, 4);
  EXPECT_FALSE(GroupOpen(*rig.project, group));
  for (size_t i = 0; i < placed.size(); ++i) {
    const Struct_gr_element& element = rig.project->Page(2).elements[1 + i];
    // Each placed entry records the index it was inserted at and the element stored there. Only
    // the entry (i == 0) keeps group number 0; every member takes the new group.
    EXPECT_EQ(placed[i].index, 1 + i);
    EXPECT_EQ(placed[i].element, element);
    EXPECT_EQ(element.page, 2);
    EXPECT_EQ(element.group_number, i == 0 ? 0 : group);
  }
  // The members keep their fields and links, and are measured for the canvas.
  const Struct_gr_element& needle = rig.project->Page(2).elements[2];
  EXPECT_EQ(needle.enable, (Link{RowOf("DI"), 3}));
  EXPECT_EQ(std::get<ArrowParams>(needle.params).input, (Link{RowOf("ADC"), 2}));
  EXPECT_EQ(needle.x, 100);
  // All-zero drawn_bounds would mean the member was never measured; scale at index 3 must have
  // been.
  EXPECT_NE(rig.project->Page(2).elements[3].drawn_bounds, (std::array<int32_t, 5>{}));
  // The row selected before is selected again, with the new GROUP entry on it.
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
  EXPECT_EQ(rig.state.group, group);
}

TEST_F(PasteTest, OneElementJoinsTheGroupOfTheElementAtTheTarget) {
  const ClipboardContent b = Copied(2);
  EXPECT_FALSE(b.group);
  // Opening Pair and relisting adds its members as rows: a, Gauge, b, Pair, p1, p2, so row 5 is
  // p2.
  rig.Open("Pair");
  RefreshElementList(*rig.project, rig.state);
  SelectRow(*rig.project, rig.state, 5);  // p2
  // A single copied element carries no group. Pasted before p2, it takes p2's group number.
  const PlacedElements placed = PasteContent(*rig.project, rig.state, b, "");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(Words(1), "a Gauge needle scale dial b Pair p1 b p2");
  // The pasted b takes p2's old index 8, pushing p2 to 9.
  EXPECT_EQ(rig.Element(8).group_number, rig.Group("Pair"));
  // The selection stays on row 5, which now lists the pasted element instead of p2.
  EXPECT_EQ(rig.state.selected_row, 5);
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 8);
}

// Copied from a project where @door is DI.5 and @level ADC.2 into one where
// they are DI.7 and ADC.4: the pasted element reads this project's inputs.
TEST(PasteAcrossProjects, LinksFollowTheNamesOfTheProjectPastedInto) {
  test::EditingRig source;
  // @door is declared as a DI link and @level and @other as ADC links. The target declares only
  // @door and @level, at different slots.
  source.project->names = {{"@door", {RowOf("DI"), 5}, {}},
                           {"@level", {}, {RowOf("ADC"), 2}},
                           {"@other", {}, {RowOf("ADC"), 3}}};
  source.Add("ARROW=X:1|Y:1|ENABLE:@door|INPUT:@level", "needle");
  source.Add("ARROW=X:1|Y:1|ENABLE:DI.2|INPUT:@other", "plain");
  source.List();
  test::EditingRig target;
  target.project->names = {{"@door", {RowOf("DI"), 7}, {}}, {"@level", {}, {RowOf("ADC"), 4}}};
  target.List();
  // Each row is copied, round-tripped and pasted with the target's selection cleared, which
  // inserts at the front of the page.
  for (int row : {0, 1}) {
    SelectRow(*source.project, source.state, row);
    const PayloadRead read = ReadPayload(WritePayload(*CopySelection(*source.project, source.state)).bytes);
    ASSERT_EQ(read.refusal, "");
    ClearSelection(target.state);
    ASSERT_EQ(PasteContent(*target.project, target.state, read.content, "").size(), 1u);
  }
  const Struct_gr_element& plain = target.Element(0);  // the second paste comes first
  const Struct_gr_element& needle = target.Element(1);
  // needle's links were written through names, so they resolve against the target's @door and
  // @level. plain's literal DI.2 is kept unchanged.
  EXPECT_EQ(needle.enable, (Link{RowOf("DI"), 7}));
  EXPECT_EQ(std::get<ArrowParams>(needle.params).input, (Link{RowOf("ADC"), 4}));
  EXPECT_EQ(plain.enable, (Link{RowOf("DI"), 2}));
  EXPECT_EQ(std::get<ArrowParams>(plain.params).input, (Link{RowOf("ADC"), 3}));  // @other is not known here
}

TEST_F(PasteTest, OneElementAtAGroupEntryOrWithoutASelectionStaysUngrouped) {
  const ClipboardContent b = Copied(2);
  // Row 3 is the Pair entry. Pasting there inserts before the entry, outside the group.
  SelectRow(*rig.project, rig.state, 3);  // Pair
  PasteContent(*rig.project, rig.state, b, "");
  EXPECT_EQ(Words(1), "a Gauge needle scale dial b b Pair p1 p2");
  // Index 6 is the pasted b, right after the original b at 5.
  EXPECT_EQ(rig.Element(6).group_number, 0);

  rig.List(2);  // nothing selected: before row 0's element, and row 0 selected without its element
  PasteContent(*rig.project, rig.state, b, "");
  EXPECT_EQ(Words(2), "b x y");
  EXPECT_EQ(rig.project->Page(2).elements[0].page, 2);
  EXPECT_EQ(rig.state.selected_row, 0);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  // Page 3 is empty, so the pasted element becomes its only element.
  rig.List(3);
  PasteContent(*rig.project, rig.state, b, "");
  EXPECT_EQ(Words(3), "b");
}

TEST_F(PasteTest, AGroupPastedAtAMemberGoesBeforeThatGroupsEntry) {
  const ClipboardContent gauge = Copied(1);
  rig.Open("Pair");
  RefreshElementList(*rig.project, rig.state);
  SelectRow(*rig.project, rig.state, 4);  // p1
  // A group pasted at a member of an open group is placed before that group's entry, not inside
  // it, and the name passed, "Copy", becomes the new entry's comment.
  PasteContent(*rig.project, rig.state, gauge, "Copy");
  EXPECT_EQ(Words(1), "a Gauge needle scale dial b Copy needle scale dial Pair p1 p2");
}

TEST_F(PasteTest, TheGroupLimitAndAFullPageRefuseTheWholePaste) {
  const ClipboardContent gauge = Copied(1);
  const ClipboardContent b = Copied(2);
  // With next_group at 100, a group paste is refused with "Group limit reached" and PasteContent
  // places nothing.
  rig.project->next_group = 100;
  EXPECT_EQ(PasteRefusal(*rig.project, rig.state, gauge), "Group limit reached");
  EXPECT_TRUE(PasteContent(*rig.project, rig.state, gauge, "G").empty());
  EXPECT_EQ(PasteRefusal(*rig.project, rig.state, b), std::nullopt);  // one element needs no group

  rig.project->next_group = 3;
  // Page 2 already holds x and y, so 995 more make 997. The Gauge paste needs four places (entry
  // and three members), and 997 + 4 = 1001 does not fit.
  for (int i = 0; i < 995; ++i) rig.Add("RECTANGLE=PAGE:2|W:5|H:5");  // 997 of 1000
  rig.List(2);
  EXPECT_TRUE(PasteRefusal(*rig.project, rig.state, gauge).has_value());  // four more
  EXPECT_TRUE(PasteContent(*rig.project, rig.state, gauge, "G").empty());
  // A refused paste leaves both the page's count and next_group as they were, so nothing is partly
  // applied.
  EXPECT_EQ(rig.project->Page(2).count(), 997u);
  EXPECT_EQ(rig.project->next_group, 3);
  EXPECT_EQ(PasteRefusal(*rig.project, rig.state, b), std::nullopt);
  // b needs one place and no group number, so it still fits, making 998 elements.
  EXPECT_EQ(PasteContent(*rig.project, rig.state, b, "").size(), 1u);
}

}  // namespace
}  // namespace velk

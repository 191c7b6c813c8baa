/*
 * Tests group editing on a page: creating a group from one ungrouped element, joining, leaving,
 * renaming and deleting groups, and the choices offered for a selection. Pages are built from
 * words, each word an element's comment, and the results are read back as comments and group
 * numbers in element order. Every edit acts on the selection in rig.state, so a row is selected
 * first. Select opens the element's group and refreshes the list, because a closed group lists no
 * rows for its members. A GROUP entry stands before its members with the group's name as comment,
 * and in the expected numbers its own number reads 0.
 */
#include "editing/groups.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// A page written as words, each an element's comment: a lowercase word an
// ungrouped element, an uppercase one the GROUP entry of the group of that
// name, "G.x" a member x of group G.
void MakePage(test::EditingRig& rig, const std::string& words, int page = 1) {
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    // Uppercase words without a dot are skipped, because adding a member with a GROUP field
    // already places the entry ahead of it: "a G.g1" reads back as "a G G.g1".
    if (std::isupper(static_cast<unsigned char>(word[0])) && word.find('.') == std::string::npos) continue;
    const size_t dot = word.find('.');
    const std::string group = dot == std::string::npos ? "" : word.substr(0, dot);
    // Every element is a 5 by 5 rectangle; only members carry a GROUP field, which names the part
    // before the dot.
    rig.Add("RECTANGLE=PAGE:" + std::to_string(page) + "|W:5|H:5" + (group.empty() ? "" : "|GROUP:\"" + group + "\""),
            word);
  }
}

std::string Words(const test::EditingRig& rig, int page = 1) {
  std::string words;
  for (const Struct_gr_element& element : rig.project->Page(page).elements) {
    // A space goes before every word but the first, so the result compares directly with strings
    // such as "a G G.g1".
    words += words.empty() ? "" : " ";
    words += element.comment;
  }
  return words;
}

// The group number of each element of the page, as words.
std::string Numbers(const test::EditingRig& rig, int page = 1) {
  std::string numbers;
  for (const Struct_gr_element& element : rig.project->Page(page).elements) {
    numbers += numbers.empty() ? "" : " ";
    numbers += std::to_string(element.group_number);
  }
  return numbers;
}

// Selects the element whose comment is `comment`, opening its group first.
void Select(test::EditingRig& rig, const std::string& comment) {
  // Only the current page is searched, and the first element with the comment is taken.
  const auto& elements = rig.project->Page(rig.state.page).elements;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].comment != comment) continue;
    // The group is opened and the list refreshed before selecting, because a closed group lists no
    // row for its members.
    SetGroupOpen(*rig.project, elements[i].group_number, true);
    RefreshElementList(*rig.project, rig.state);
    SelectRow(*rig.project, rig.state, RowOfElement(rig.state, i));
    return;
  }
  ADD_FAILURE() << comment << " is on no page";
}

// next_group is set to 7 to show that the new group's number comes from it: b becomes member 7,
// and the Gauge entry goes in at index 1, before b.
TEST(CreateGroup, TheGroupEntryStandsBeforeTheElementWhichTheClosedGroupHides) {
  test::EditingRig rig;
  MakePage(rig, "a b c");
  rig.List();
  rig.project->next_group = 7;  // as after six groups
  Select(rig, "b");
  EXPECT_EQ(CreateGroupRefusal(*rig.project, rig.state), std::nullopt);
  ASSERT_EQ(CreateGroup(*rig.project, rig.state, "Gauge"), 7);
  EXPECT_EQ(Words(rig), "a Gauge b c");
  EXPECT_EQ(Numbers(rig), "0 0 7 0");
  const GroupRecord& record = rig.project->groups[7];
  EXPECT_EQ(record.page, 1);
  EXPECT_EQ(record.number, 7);
  EXPECT_EQ(record.name, "Gauge");
  EXPECT_EQ(record.expanded, 0);
  EXPECT_EQ(rig.project->next_group, 8);
  // Element 2, the member b, has no row because the new group starts closed (expanded 0); row 1 is
  // the entry, and it is selected in group mode.
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 3}));
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
  EXPECT_EQ(rig.state.group, 7);
  // Opened, it lists the element under its entry.
  SetGroupOpen(*rig.project, 7, true);
  RefreshElementList(*rig.project, rig.state);
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 2, 3}));
}

// Every refused creation returns 0 in place of a group number.
TEST(CreateGroup, AppliesOnlyToAnUngroupedElementAndNeverPastItsLimits) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1");
  rig.List();
  EXPECT_FALSE(CanCreateGroup(*rig.project, rig.state));  // nothing selected
  Select(rig, "G");
  EXPECT_FALSE(CanCreateGroup(*rig.project, rig.state));
  Select(rig, "G.g1");
  EXPECT_FALSE(CanCreateGroup(*rig.project, rig.state));
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, "H"), 0);
  Select(rig, "a");
  EXPECT_TRUE(CanCreateGroup(*rig.project, rig.state));
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, std::string(100, 'n')), 0);  // past a record's 99 bytes

  // Group numbers end at 99: with next_group at 100 creation is refused with the limit message,
  // and at 99 it succeeds and returns 99.
  rig.project->next_group = 100;
  EXPECT_EQ(CreateGroupRefusal(*rig.project, rig.state), "Достигнут лимит по группам");
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, "H"), 0);
  rig.project->next_group = 99;  // the last number there is
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, "H"), 99);
  // The new entry H goes in before a, at index 0.
  EXPECT_EQ(Words(rig), "H a G G.g1");
}

TEST(CreateGroup, AFullPageHasNoRoomForTheGroupEntry) {
  test::EditingRig rig;
  // 1000 elements fill the page, so the entry cannot be added; the count stays 1000 and next_group
  // stays 1, so a refused creation uses up no number.
  for (int i = 0; i < 1000; ++i) rig.AddBox(i, 0, 1, 1);
  rig.List();
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_TRUE(CreateGroupRefusal(*rig.project, rig.state).has_value());
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, "H"), 0);
  EXPECT_EQ(rig.project->Page(1).count(), 1000u);
  EXPECT_EQ(rig.project->next_group, 1);
}

// Each case gives the page as MakePage words, the comment of the element to select, and the group
// to join by name.
struct JoinCase {
  const char* name;
  const char* page;
  const char* element;
  const char* group;
  const char* after;  // the page's words after the join, empty when nothing moves
};
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }


class JoinGroupTest : public testing::TestWithParam<JoinCase> {};

// `before` is taken after loading, so it already includes the entries, as in "a G G.g1 G.g2 b" for
// the last case.
TEST_P(JoinGroupTest, TheElementLandsInTheGroupsRun) {
  const JoinCase& c = GetParam();
  test::EditingRig rig;
  MakePage(rig, c.page);
  rig.List();
  Select(rig, c.element);
  const std::string before = Words(rig);
  const int group = rig.Group(c.group);
  const std::optional<GroupMove> move = JoinGroup(*rig.project, rig.state, group);
  if (std::string(c.after).empty()) {
    EXPECT_FALSE(move);
    EXPECT_EQ(Words(rig), before);
    return;
  }
  ASSERT_TRUE(move);
  EXPECT_EQ(Words(rig), c.after);
  // move->to is the element's index after the move, so the element found there must be the joined
  // one and carry the group's number.
  const Struct_gr_element& joined = rig.project->Page(1).elements[move->to];
  EXPECT_EQ(joined.comment, c.element);
  EXPECT_EQ(joined.group_number, group);
  // The group is opened and the element's row selected.
  EXPECT_TRUE(GroupOpen(*rig.project, group));
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), static_cast<int>(move->to));
  EXPECT_EQ(rig.state.mode, kSelectElement);
}

// On "a G.g1 G.g2 b c", read back as "a G G.g1 G.g2 b c", c from below lands after the last
// member, giving "a G G.g1 G.g2 c b". An element from above or from another group lands right
// after the entry. One already next to the run ends up inside it, and a member of that group moves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinGroupTest,
    testing::Values(
        JoinCase{"FromBelowTheLastMember", "a G.g1 G.g2 b c", "c", "G", "a G G.g1 G.g2 c b"},
        JoinCase{"FromAboveTheFirstMember", "a b G.g1 G.g2 c", "a", "G", "b G a G.g1 G.g2 c"},
        JoinCase{"RightAfterTheRunInPlace", "a G.g1 b", "b", "G", "a G G.g1 b"},
        JoinCase{"RightBeforeTheEntryInPlace", "a G.g1 b", "a", "G", "G a G.g1 b"},
        JoinCase{"FromAnotherGroup", "H.h1 H.h2 G.g1 c", "H.h1", "G", "H H.h2 G H.h1 G.g1 c"},
        JoinCase{"TheGroupItIsInAlready", "a G.g1 G.g2 b", "G.g1", "G", ""}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

// G.g1 leaves and goes above the entry, so G has no members; c then lands right after the entry,
// and a later lands there too, ahead of c, so the numbers read 0 0 1 1 0.
TEST(JoinGroup, AGroupWhoseMembersAllLeftTakesTheElementRightAfterItsEntry) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1 b c");
  rig.List();
  Select(rig, "G.g1");
  ASSERT_TRUE(LeaveGroup(*rig.project, rig.state));
  EXPECT_EQ(Words(rig), "a G.g1 G b c");
  Select(rig, "c");
  ASSERT_TRUE(JoinGroup(*rig.project, rig.state, rig.Group("G")));
  EXPECT_EQ(Words(rig), "a G.g1 G c b");
  Select(rig, "a");
  ASSERT_TRUE(JoinGroup(*rig.project, rig.state, rig.Group("G")));
  EXPECT_EQ(Words(rig), "G.g1 G a c b");
  EXPECT_EQ(Numbers(rig), "0 0 1 1 0");
}

// Joining is refused for a group of page 2, for the numbers 0 and 100, and while a GROUP entry is
// selected; the page stays as loaded.
TEST(JoinGroup, OnlyTheGroupsThePageOffers) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1");
  MakePage(rig, "H.h1", 2);
  rig.List();
  Select(rig, "a");
  EXPECT_FALSE(JoinGroup(*rig.project, rig.state, rig.Group("H", 2)));
  EXPECT_FALSE(JoinGroup(*rig.project, rig.state, 0));
  EXPECT_FALSE(JoinGroup(*rig.project, rig.state, 100));
  Select(rig, "G");
  EXPECT_FALSE(JoinGroup(*rig.project, rig.state, rig.Group("G")));  // a GROUP entry joins nothing
  EXPECT_EQ(Words(rig), "a G G.g1");
}

TEST(LeaveGroup, TheMemberGoesJustAboveTheGroupEntry) {
  // Whichever of the three members leaves, it lands at index 1, just above the entry, which moves
  // to index 2; it has group number 0 and stays selected.
  for (const char* member : {"G.g1", "G.g2", "G.g3"}) {
    test::EditingRig rig;
    MakePage(rig, "a G.g1 G.g2 G.g3 b");
    rig.List();
    Select(rig, member);
    const std::optional<GroupMove> move = LeaveGroup(*rig.project, rig.state);
    ASSERT_TRUE(move) << member;
    EXPECT_EQ(move->to, 1u) << member;
    const Struct_gr_element& left = rig.project->Page(1).elements[1];
    EXPECT_EQ(left.comment, member);
    EXPECT_EQ(left.group_number, 0);
    EXPECT_EQ(rig.project->Page(1).elements[2].comment, "G");
    EXPECT_EQ(SelectedElement(*rig.project, rig.state), 1) << member;
  }
}

TEST(LeaveGroup, AnUngroupedElementOrAGroupEntryStays) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1");
  rig.List();
  for (const char* comment : {"a", "G"}) {
    Select(rig, comment);
    EXPECT_FALSE(LeaveGroup(*rig.project, rig.state)) << comment;
  }
  EXPECT_EQ(Words(rig), "a G G.g1");
}

// Renaming needs the GROUP entry selected and refuses a 100-byte name; an accepted name goes into
// both the entry's comment and the group's record, where FindGroup finds it on page 1.
TEST(RenameGroup, TheEntrysCommentAndTheRecordTakeTheName) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1");
  rig.List();
  Select(rig, "a");
  EXPECT_FALSE(RenameGroup(*rig.project, rig.state, "X"));
  Select(rig, "G");
  EXPECT_EQ(SelectedGroupEntry(*rig.project, rig.state), 1);
  EXPECT_FALSE(RenameGroup(*rig.project, rig.state, std::string(100, 'x')));
  ASSERT_TRUE(RenameGroup(*rig.project, rig.state, "Дверь"));
  EXPECT_EQ(rig.Element(1).comment, "Дверь");
  EXPECT_EQ(rig.project->groups[1].name, "Дверь");
  EXPECT_EQ(FindGroup(*rig.project, "Дверь", 1), 1);
}

// Read back as "a G G.g1 b G.g2 c", the closed group's deletion takes the entry at 1 and the
// members at 2 and 4, reported with their indexes from before the removal, and b stays.
TEST(DeleteGroup, TakesEveryMemberEvenHiddenOnesAndItsNumberIsNeverGivenAgain) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1 b G.g2 c");  // a member outside the run is the group's all the same
  rig.List();
  ASSERT_FALSE(GroupOpen(*rig.project, 1));
  SelectRow(*rig.project, rig.state, 1);  // G, closed
  const PlacedElements deleted = DeleteGroup(*rig.project, rig.state);
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[0].index, 1u);
  EXPECT_EQ(deleted[0].element.comment, "G");
  EXPECT_EQ(deleted[1].index, 2u);
  EXPECT_EQ(deleted[2].index, 4u);
  EXPECT_EQ(Words(rig), "a b c");
  // As a plain delete: the row at its place selected in mode 0.
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  // The record stays, but the page no longer offers the group.
  EXPECT_EQ(rig.project->groups[1].name, "G");
  EXPECT_TRUE(GroupsOfPage(*rig.project, 1).empty());
  SelectRow(*rig.project, rig.state, 0);
  // A new group then gets number 2, not 1, even though group 1 is gone from the page.
  EXPECT_EQ(CreateGroup(*rig.project, rig.state, "G"), 2);
}

TEST(DeleteGroup, NeedsASelectedGroupEntry) {
  test::EditingRig rig;
  MakePage(rig, "a G.g1");
  rig.List();
  Select(rig, "a");
  // With an ordinary element selected nothing is deleted and the result is empty.
  EXPECT_TRUE(DeleteGroup(*rig.project, rig.state).empty());
  EXPECT_EQ(Words(rig), "a G G.g1");
}

// B.b1 comes first, so B gets number 1 and A number 2; the choices follow number order, giving the
// names B then A, and C from page 2 is not offered. member is true only when the selected element
// is already in a group, and a selected entry gets no choices at all.
TEST(GroupChoices, ThePagesGroupsInNumberOrderAndRemoveForAMember) {
  test::EditingRig rig;
  MakePage(rig, "B.b1 a A.a1");
  MakePage(rig, "C.c1", 2);
  rig.List();
  Select(rig, "a");
  std::optional<GroupChoices> choices = GroupChoicesFor(*rig.project, rig.state);
  ASSERT_TRUE(choices);
  EXPECT_EQ(choices->groups, (std::vector<int>{1, 2}));
  EXPECT_EQ(choices->names, (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(choices->member);
  Select(rig, "A.a1");
  EXPECT_TRUE(GroupChoicesFor(*rig.project, rig.state)->member);
  Select(rig, "A");
  EXPECT_FALSE(GroupChoicesFor(*rig.project, rig.state));
}

}  // namespace
}  // namespace velk

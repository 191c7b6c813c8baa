/*
 * Tests exchanging the contents of two pages with SwapPages and relisting with ListAfterSwap. A
 * swap moves each page's elements, rewrites their page field and updates the page of group records
 * from either page. A same-named group on a third page keeps its page. ListAfterSwap shows the
 * listed page's new contents and clears the selection.
 */
#include "editing/swap_pages.h"

#include <gtest/gtest.h>

#include "editing/groups.h"
#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// Page 1: a, the group "G" (g1). Page 3: c1, c2 and the group "H" (h1).
// Page 2: the group "G" of its own (k1).
class SwapPagesTest : public testing::Test {
 protected:
  void SetUp() override {
    rig.AddBox(1, 1, 5, 5, "", "a");
    rig.AddBox(2, 2, 5, 5, "G", "g1");
    rig.Add("RECTANGLE=PAGE:3|W:5|H:5", "c1");
    rig.Add("RECTANGLE=PAGE:3|W:5|H:5", "c2");
    rig.Add("RECTANGLE=PAGE:3|W:5|H:5|GROUP:\"H\"", "h1");
    rig.Add("RECTANGLE=PAGE:2|W:5|H:5|GROUP:\"G\"", "k1");
    rig.List();
  }
  // Also checks that each element carries the page it is on, so a swap that moves an element
  // without rewriting its page fails here.
  std::vector<std::string> Comments(int page) {
    std::vector<std::string> comments;
    for (const Struct_gr_element& element : rig.project->Page(page).elements) {
      comments.push_back(element.comment);
      EXPECT_EQ(element.page, page) << element.comment;
    }
    return comments;
  }
  test::EditingRig rig;
};

TEST_F(SwapPagesTest, ThePagesChangePlacesWithTheirGroupsAndTheListShowsTheOtherAtOnce) {
  // Row 0 is selected before the swap so the test can see ListAfterSwap drop the selection.
  SelectRow(*rig.project, rig.state, 0);
  const int g = rig.Group("G");
  const int h = rig.Group("H", 3);
  ASSERT_TRUE(SwapPages(*rig.project, 1, 3));
  ListAfterSwap(*rig.project, rig.state);
  EXPECT_EQ(Comments(1), (std::vector<std::string>{"c1", "c2", "H", "h1"}));
  EXPECT_EQ(Comments(3), (std::vector<std::string>{"a", "G", "g1"}));
  // Group records keep their numbers; only their page changes.
  EXPECT_EQ(rig.project->groups[static_cast<size_t>(g)].page, 3);
  EXPECT_EQ(rig.project->groups[static_cast<size_t>(h)].page, 1);
  EXPECT_EQ(rig.Group("G", 2), 3);  // page 2's own group stays
  EXPECT_EQ(rig.state.page, 1);
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(rig.state.selected_row, -1);
  EXPECT_EQ(rig.state.mode, kSelectNone);
  // The group made on page 1 is offered on page 3 now.
  EXPECT_EQ(GroupsOfPage(*rig.project, 3), (std::vector<int>{g}));
  EXPECT_EQ(GroupsOfPage(*rig.project, 1), (std::vector<int>{h}));
}

TEST_F(SwapPagesTest, SwappingBackPutsEverythingBack) {
  const std::vector<std::string> one = Comments(1);
  const std::vector<std::string> two = Comments(2);
  // The group records are copied so their pages can be compared after swapping 2 with 1 and back
  // again.
  const std::array<GroupRecord, kGroupRecords> groups = rig.project->groups;
  ASSERT_TRUE(SwapPages(*rig.project, 2, 1));
  ASSERT_TRUE(SwapPages(*rig.project, 1, 2));
  EXPECT_EQ(Comments(1), one);
  EXPECT_EQ(Comments(2), two);
  for (size_t i = 0; i < kGroupRecords; ++i) EXPECT_EQ(rig.project->groups[i].page, groups[i].page) << i;
}

TEST_F(SwapPagesTest, APageWithItselfOrOutsideTheTenChangesNothing) {
  // A page swapped with itself, page 0 and page 11 each return false and leave page 1 as it was.
  for (const auto& [p, q] : std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {1, 11}}) {
    EXPECT_FALSE(SwapPages(*rig.project, p, q)) << p << " " << q;
    EXPECT_EQ(Comments(1), (std::vector<std::string>{"a", "G", "g1"}));
  }
}

}  // namespace
}  // namespace velk

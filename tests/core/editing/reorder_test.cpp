/*
 * Tests moving one element up or down a page and the selected-row moves built on that. UpRotation
 * and DownRotation take a page and an index and return a Rotation, or nothing when the element may
 * not move. Applying the rotation with std::rotate performs the move, and Reversed gives the
 * rotation that undoes it. Pages are spelled as words so a table can state each page before and
 * after.
 */
#include "editing/reorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

// A page written as words: "a" an ungrouped element, "[A" the GROUP entry of
// group A, "A1" a member of A; each element's comment is its word.
std::vector<Struct_gr_element> PageOf(const std::string& words) {
  std::vector<Struct_gr_element> elements;
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    Struct_gr_element element;
    element.kind = kKindRectangle;
    element.comment = word;
    // A "[" word becomes a GROUP entry for the group of its letter, so "[B" refers to group 2. A
    // word starting with an uppercase letter is a member of that letter's group, and lowercase
    // words stay ungrouped. Every element keeps its word as comment, so WordsOf spells the page
    // back.
    if (word[0] == '[') {
      element.kind = kKindGroup;
      element.params = GroupRef{word[1] - 'A' + 1};
    } else if (word[0] >= 'A' && word[0] <= 'Z') {
      element.group_number = static_cast<uint8_t>(word[0] - 'A' + 1);
    }
    elements.push_back(element);
  }
  return elements;
}

std::string WordsOf(const std::vector<Struct_gr_element>& elements) {
  std::string words;
  for (const Struct_gr_element& element : elements) words += (words.empty() ? "" : " ") + element.comment;
  return words;
}

// One table row gives the page, the word of the element to move and the direction (up true calls
// UpRotation).
struct ReorderCase {
  std::string page;
  std::string element;
  bool up;
  std::string after;  // the page unchanged: the element stays
};

// Names a failing case by direction, element and page, not by its raw bytes.
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << (c.up ? "Up " : "Down ") << c.element << " in " << c.page; }

class ReorderTest : public testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderTest, MovesByTheRulesAndBackByTheReversedRotation) {
  const ReorderCase& c = GetParam();
  std::vector<Struct_gr_element> elements = PageOf(c.page);
  const auto found = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.comment == c.element; });
  ASSERT_NE(found, elements.end());
  const size_t index = static_cast<size_t>(found - elements.begin());
  const std::optional<Rotation> rotation = c.up ? UpRotation(elements, index) : DownRotation(elements, index);
  // A rotation is expected exactly when the page should change, so a refused move must return no
  // value.
  ASSERT_EQ(rotation.has_value(), c.after != c.page);
  if (!rotation) return;
  const auto at = [&elements](size_t i) { return elements.begin() + static_cast<std::ptrdiff_t>(i); };
  // std::rotate puts [middle, last) in front of [first, middle). With b moving up in "x [A A1 A2
  // b", first 1, middle 4 and last 5 give "x b [A A1 A2".
  std::rotate(at(rotation->first), at(rotation->middle), at(rotation->last));
  EXPECT_EQ(WordsOf(elements), c.after);
  // moved_from must be the index asked about, and moved_to the index where the element ended up.
  EXPECT_EQ(rotation->moved_from, index);
  EXPECT_EQ(elements[rotation->moved_to].comment, c.element);
  // Rotating back must restore the original words, and the reversed moved_to must point at the
  // element again.
  const Rotation back = Reversed(*rotation);
  std::rotate(at(back.first), at(back.middle), at(back.last));
  EXPECT_EQ(WordsOf(elements), c.page);
  EXPECT_EQ(elements[back.moved_to].comment, c.element);
}

// A member moves only within its group, an ungrouped element passes a whole group block in one
// step, and a GROUP entry carries its members. Moves off either end, or out of a group, are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ReorderTest,
    testing::Values(
        // Members stay inside their group.
        ReorderCase{"[A A1 A2 b", "A2", true, "[A A2 A1 b"}, ReorderCase{"[A A1 A2 b", "A1", true, "[A A1 A2 b"},
        ReorderCase{"[A A1 A2 b", "A1", false, "[A A2 A1 b"}, ReorderCase{"[A A1 A2 b", "A2", false, "[A A1 A2 b"},
        ReorderCase{"[A A1 [B B1", "B1", true, "[A A1 [B B1"},
        // Ungrouped elements swap with ungrouped ones and pass whole groups.
        ReorderCase{"a b c", "b", true, "b a c"}, ReorderCase{"a b c", "a", true, "a b c"},
        ReorderCase{"a b c", "b", false, "a c b"}, ReorderCase{"a b c", "c", false, "a b c"},
        ReorderCase{"x [A A1 A2 b", "b", true, "x b [A A1 A2"}, ReorderCase{"a [A A1 A2 y", "a", false, "[A A1 A2 a y"},
        ReorderCase{"a [A", "a", false, "[A a"}, ReorderCase{"[A b", "b", true, "b [A"},
        // GROUP entries move with their block.
        ReorderCase{"a [A A1 A2", "[A", true, "[A A1 A2 a"}, ReorderCase{"[A A1 [B B1 B2", "[B", true, "[B B1 B2 [A A1"},
        ReorderCase{"[A [B B1", "[B", true, "[B B1 [A"}, ReorderCase{"[A A1 a", "[A", false, "a [A A1"},
        ReorderCase{"[A A1 [B B1 c", "[A", false, "[B B1 [A A1 c"}, ReorderCase{"a [A A1", "[A", false, "a [A A1"},
        ReorderCase{"[A A1", "[A", true, "[A A1"}));

// Page 1: a, [G, g1, g2, b.
class MoveSelectedTest : public testing::Test {
 protected:
  // Indices are a 0, G entry 1, g1 2, g2 3, b 4. With G closed the rows are a, G and b, so row 2
  // is b.
  void SetUp() override {
    rig.AddBox(0, 0, 1, 1, "", "a");
    rig.AddBox(0, 0, 1, 1, "G", "g1");
    rig.AddBox(0, 0, 1, 1, "G", "g2");
    rig.AddBox(0, 0, 1, 1, "", "b");
    rig.List();
  }
  std::string Words() const { return WordsOf(rig.project->Page(1).elements); }
  test::EditingRig rig;
};

TEST_F(MoveSelectedTest, TheFirstRowGoesNoHigherAndTheLastNoLower) {
  // Row 0 cannot go up and row 2, the last, cannot go down. Both return false and leave the page
  // as it was.
  SelectRow(*rig.project, rig.state, 0);
  EXPECT_FALSE(MoveSelectedUp(*rig.project, rig.state));
  SelectRow(*rig.project, rig.state, 2);
  EXPECT_FALSE(MoveSelectedDown(*rig.project, rig.state));
  EXPECT_EQ(Words(), "a G g1 g2 b");
  // selected_row -1 means nothing is selected, so nothing moves.
  rig.state.selected_row = -1;
  EXPECT_FALSE(MoveSelectedUp(*rig.project, rig.state));
}

TEST_F(MoveSelectedTest, TheMovedElementsRowIsSelected) {
  SelectRow(*rig.project, rig.state, 2);  // b, past the closed group
  // b passes the whole closed group in one step, landing at index 1.
  ASSERT_TRUE(MoveSelectedUp(*rig.project, rig.state));
  EXPECT_EQ(Words(), "a b G g1 g2");
  EXPECT_EQ(rig.state.selected_row, 1);
  // The list is rebuilt after the move: a at 0, b at 1, the G entry at 2.
  EXPECT_EQ(rig.state.rows, (std::vector<size_t>{0, 1, 2}));
  ASSERT_TRUE(MoveSelectedUp(*rig.project, rig.state));
  EXPECT_EQ(Words(), "b a G g1 g2");
  EXPECT_EQ(rig.state.selected_row, 0);
  SelectRow(*rig.project, rig.state, 2);  // the GROUP entry, now the last row
  EXPECT_FALSE(MoveSelectedDown(*rig.project, rig.state));
  // Moving the GROUP entry up carries g1 and g2 past a, and the selection follows the entry in
  // group mode.
  ASSERT_TRUE(MoveSelectedUp(*rig.project, rig.state));
  EXPECT_EQ(Words(), "b G g1 g2 a");
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
}

}  // namespace
}  // namespace velk

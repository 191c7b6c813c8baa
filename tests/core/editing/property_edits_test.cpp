/*
 * Tests typing an absolute X or Y, typing a relative offset, and the parsing and key filtering
 * behind offset entry. Both act on the element of the selected row. For a GROUP entry they act on
 * its group's members, moved together. Results past the 32-bit range are held at its ends instead
 * of wrapping.
 */
#include "editing/property_edits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "editing/selection.h"
#include "support/editing_rig.h"

namespace velk {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class PropertyEditsTest : public testing::Test {
 protected:
  // With G closed, the rows list elements 0, 1 and 4: the lone box, G's entry and the Empty entry.
  void SetUp() override {
    rig.AddBox(-100, 20, 5, 5);         // 0
    rig.AddBox(100, 40, 5, 5, "G");     // 1 [G, 2
    rig.AddBox(150, -60, 5, 5, "G");    // 3
    RegisterGroup(*rig.project, "Empty", 1);  // 4, a GROUP entry ending the page
    rig.List();
  }
  test::EditingRig rig;
};

TEST_F(PropertyEditsTest, TypingXOrYPutsTheElementThere) {
  SelectRow(*rig.project, rig.state, 0);
  TypePosition(*rig.project, rig.state, Axis::kX, 300);
  TypePosition(*rig.project, rig.state, Axis::kY, -7);
  EXPECT_EQ(rig.Element(0).x, 300);
  EXPECT_EQ(rig.Element(0).y, -7);
  // The panel's X follows the typed value, so the edit box shows where the element now is.
  EXPECT_EQ(rig.state.panel.x, 300);
  TypePosition(*rig.project, rig.state, Axis::kX, kMax);  // 2^31 + 299 away: held, not wrapped
  EXPECT_EQ(rig.Element(0).x, kMax);
}

TEST_F(PropertyEditsTest, TypingForAGroupEntryMovesTheGroupSoThatItsFirstMemberIsThere) {
  SelectRow(*rig.project, rig.state, 1);
  // The first member moves from 100 to 300, a shift of 200, which takes member 3 from 150 to 350.
  TypePosition(*rig.project, rig.state, Axis::kX, 300);
  EXPECT_EQ(rig.Element(2).x, 300);
  EXPECT_EQ(rig.Element(3).x, 350);
  // The Y shift is (kMin + 50) - 40 = kMin + 10, worked out from the first member's Y.
  TypePosition(*rig.project, rig.state, Axis::kY, kMin + 50);
  EXPECT_EQ(rig.Element(2).y, kMin + 50);
  EXPECT_EQ(rig.Element(3).y, kMin);  // 100 below it: held at the end of the range
  // The GROUP entry's own X stays 0; only the members are moved.
  EXPECT_EQ(rig.Element(1).x, 0);
}

TEST_F(PropertyEditsTest, AGroupEntryEndingThePageAndNoSelectionTakeNoTypedPosition) {
  // Row 2 is the Empty group's entry, which has no member to place, so the typed X is dropped.
  SelectRow(*rig.project, rig.state, 2);
  ASSERT_EQ(rig.state.rows[2], 4u);
  TypePosition(*rig.project, rig.state, Axis::kX, 5);
  // With selected_row at -1 nothing is selected, and typing changes nothing either.
  rig.state.selected_row = -1;
  TypePosition(*rig.project, rig.state, Axis::kX, 5);
  EXPECT_EQ(rig.Element(0).x, -100);
  EXPECT_EQ(rig.Element(2).x, 100);
}

// One ReadOffset input and its expected result; nullopt means the text is refused.
struct OffsetCase {
  std::string text;
  std::optional<int32_t> value;
};

class ReadOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(ReadOffsetTest, ReadsASignedNumberOf32BitsOrNothing) {
  EXPECT_EQ(ReadOffset(GetParam().text), GetParam().value) << GetParam().text;
}

// An optional single leading sign and leading zeros are accepted, as is the whole int32 range. One
// past either end, empty or sign-only text, doubled signs and inner signs are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadOffsetTest,
    testing::Values(OffsetCase{"15", 15}, OffsetCase{"+15", 15}, OffsetCase{"-15", -15}, OffsetCase{"007", 7},
                    OffsetCase{"2147483647", kMax}, OffsetCase{"-2147483648", kMin},
                    OffsetCase{"2147483648", std::nullopt}, OffsetCase{"-2147483649", std::nullopt},
                    OffsetCase{"99999999999999999999", std::nullopt}, OffsetCase{"", std::nullopt},
                    OffsetCase{"-", std::nullopt}, OffsetCase{"+", std::nullopt}, OffsetCase{"+-5", std::nullopt},
                    OffsetCase{"--5", std::nullopt}, OffsetCase{"5-", std::nullopt}, OffsetCase{"1+1", std::nullopt}));

TEST_F(PropertyEditsTest, OffsetEditsTakeDigitsAndSignsOnlyWithARowSelected) {
  // Without a selected row, no key is taken, not even backspace ('\b').
  for (char key : std::string("0123456789+-\b")) EXPECT_FALSE(OffsetKeyAccepted(*rig.project, rig.state, key));
  SelectRow(*rig.project, rig.state, 0);
  for (char key : std::string("0123456789+-\b")) EXPECT_TRUE(OffsetKeyAccepted(*rig.project, rig.state, key));
  // Letters, space and the decimal point are refused even with a row selected.
  for (char key : std::string("a .e")) EXPECT_FALSE(OffsetKeyAccepted(*rig.project, rig.state, key));
}

TEST_F(PropertyEditsTest, EnteringAnOffsetMovesAlongItsAxis) {
  SelectRow(*rig.project, rig.state, 0);
  // Offsets add to the current position: -100 + 25 = -75 and 20 - 30 = -10.
  EXPECT_TRUE(EnterOffset(*rig.project, rig.state, Axis::kX, "+25"));
  EXPECT_TRUE(EnterOffset(*rig.project, rig.state, Axis::kY, "-30"));
  EXPECT_EQ(rig.Element(0).x, -75);
  EXPECT_EQ(rig.Element(0).y, -10);
  // Text outside int32 returns false and leaves the element where it was.
  EXPECT_FALSE(EnterOffset(*rig.project, rig.state, Axis::kX, "4294967296"));  // held in the edit
  EXPECT_FALSE(EnterOffset(*rig.project, rig.state, Axis::kX, ""));
  EXPECT_EQ(rig.Element(0).x, -75);
  // -75 + kMax gives 2147483572. Adding kMax again would pass the top, so x is held at kMax, and
  // the entry still returns true.
  EXPECT_TRUE(EnterOffset(*rig.project, rig.state, Axis::kX, "2147483647"));
  EXPECT_TRUE(EnterOffset(*rig.project, rig.state, Axis::kX, "2147483647"));
  EXPECT_EQ(rig.Element(0).x, kMax);
}

}  // namespace
}  // namespace velk

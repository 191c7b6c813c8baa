#include "editing/field_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velk {
namespace {

constexpr double kWholeMax = std::numeric_limits<int32_t>::max();
constexpr double kWholeMin = std::numeric_limits<int32_t>::min();
constexpr double kRealMax = std::numeric_limits<float>::max();

struct TextCase {
  NumberRule rule;
  std::string text;
  NumberText check;
  NumberEntry entry;  // what a change to the text stores and shows
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << static_cast<int>(c.rule) << " \"" << c.text << '"'; }

class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, ReadsAsTheFieldsRuleSays) {
  const TextCase& c = GetParam();
  EXPECT_EQ(CheckNumberText(c.rule, c.text), c.check) << '"' << c.text << '"';
  const NumberEntry entry = ReadNumberText(c.rule, c.text);
  EXPECT_EQ(entry.store, c.entry.store) << '"' << c.text << '"';
  EXPECT_EQ(entry.show, c.entry.show) << '"' << c.text << '"';
}

using enum NumberRule;
constexpr NumberText kRefused = NumberText::kRefused;
constexpr NumberText kUnfinished = NumberText::kUnfinished;
constexpr NumberText kNumber = NumberText::kNumber;

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextTest,
    testing::Values(
        // Whole numbers: 32 bits, never wrapped; a lone "-" and an empty text store nothing.
        TextCase{kWhole, "-45", kNumber, {-45.0, {}}}, TextCase{kWhole, "007", kNumber, {7.0, {}}},
        TextCase{kWhole, "2147483647", kNumber, {kWholeMax, {}}},
        TextCase{kWhole, "-2147483648", kNumber, {kWholeMin, {}}},
        TextCase{kWhole, "2147483648", kRefused, {}}, TextCase{kWhole, "-2147483649", kRefused, {}},
        TextCase{kWhole, "99999999999999999999999", kRefused, {}}, TextCase{kWhole, "-", kUnfinished, {}},
        TextCase{kWhole, "", kUnfinished, {}}, TextCase{kWhole, "1.5", kRefused, {}},
        TextCase{kWhole, "+5", kRefused, {}}, TextCase{kWhole, "5-", kRefused, {}},
        TextCase{kWhole, "--5", kRefused, {}}, TextCase{kWhole, " 5", kRefused, {}},
        TextCase{kWhole, "1\n2", kRefused, {}},
        // A bar S's width and height: only above 3.
        TextCase{kAbove3, "4", kNumber, {4.0, {}}}, TextCase{kAbove3, "3", kNumber, {}},
        TextCase{kAbove3, "-10", kNumber, {}}, TextCase{kAbove3, "0", kNumber, {}},
        // A rectangle's: below 2 stores 2.
        TextCase{kAtLeast2, "1", kNumber, {2.0, {}}}, TextCase{kAtLeast2, "-40", kNumber, {2.0, {}}},
        TextCase{kAtLeast2, "2", kNumber, {2.0, {}}}, TextCase{kAtLeast2, "60", kNumber, {60.0, {}}},
        // Div: empty ignored, 0 or less shows and stores 1, at most the 8 bits the drawing counts.
        TextCase{kDivider, "", kUnfinished, {}}, TextCase{kDivider, "0", kNumber, {1.0, "1"}},
        TextCase{kDivider, "-3", kNumber, {1.0, "1"}}, TextCase{kDivider, "12", kNumber, {12.0, {}}},
        TextCase{kDivider, "255", kNumber, {255.0, {}}}, TextCase{kDivider, "256", kRefused, {}},
        TextCase{kDivider, "-", kUnfinished, {}},
        // DPS: a byte that never wraps.
        TextCase{kByte, "8", kNumber, {8.0, {}}}, TextCase{kByte, "255", kNumber, {255.0, {}}},
        TextCase{kByte, "256", kRefused, {}}, TextCase{kByte, "-", kRefused, {}},
        TextCase{kByte, "-1", kRefused, {}},
        // Inputs: reals with ".", within the 32-bit real's range, no exponent.
        TextCase{kDecimal, "2.5", kNumber, {2.5, {}}}, TextCase{kDecimal, "-0.25", kNumber, {-0.25, {}}},
        TextCase{kDecimal, ".5", kNumber, {0.5, {}}}, TextCase{kDecimal, "5.", kNumber, {5.0, {}}},
        TextCase{kDecimal, "0.1", kNumber, {static_cast<double>(0.1f), {}}},
        TextCase{kDecimal, ".", kUnfinished, {}}, TextCase{kDecimal, "-.", kUnfinished, {}},
        TextCase{kDecimal, "1.2.3", kRefused, {}}, TextCase{kDecimal, "1e5", kRefused, {}},
        TextCase{kDecimal, "inf", kRefused, {}}, TextCase{kDecimal, "1,5", kRefused, {}},
        TextCase{kDecimal, "340282346638528859811704183484516925440", kNumber, {kRealMax, {}}},
        TextCase{kDecimal, "340282356779733661637539395458142568448", kRefused, {}},
        TextCase{kDecimal, std::string(400, '9'), kRefused, {}}));

TEST(ShowNumberTest, WholeFieldsCutTowardZeroAndRealsReadBackTheSame) {
  EXPECT_EQ(ShowNumber(kWhole, -120), "-120");
  EXPECT_EQ(ShowNumber(kWhole, 12.5), "12");  // an angle of a script typed as a whole number
  EXPECT_EQ(ShowNumber(kWhole, -12.9), "-12");
  EXPECT_EQ(ShowNumber(kWhole, 1e30), "2147483647");  // held, never wrapped
  EXPECT_EQ(ShowNumber(kWhole, -1e30), "-2147483648");
  EXPECT_EQ(ShowNumber(kDecimal, 5), "5");
  EXPECT_EQ(ShowNumber(kDecimal, static_cast<double>(0.1f)), "0.1");
  EXPECT_EQ(ShowNumber(kDecimal, -2.75), "-2.75");
  const std::string largest = ShowNumber(kDecimal, kRealMax);
  EXPECT_EQ(ReadNumberText(kDecimal, largest).store, kRealMax);
}

struct StepCase {
  NumberRule rule;
  std::string text;
  int steps;
  std::string result;
};

class StepTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepTest, ArrowsMoveTheNumberWithinTheRange) {
  const StepCase& c = GetParam();
  EXPECT_EQ(StepNumberText(c.rule, c.text, c.steps), c.result) << c.text << " by " << c.steps;
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTest,
                         testing::Values(StepCase{kWhole, "4", 1, "5"}, StepCase{kWhole, "4", -1, "3"},
                                         StepCase{kWhole, "", 1, "1"}, StepCase{kWhole, "-", -1, "-1"},
                                         StepCase{kWhole, "2147483647", 1, "2147483647"},
                                         StepCase{kWhole, "-2147483648", -1, "-2147483648"},
                                         StepCase{kByte, "0", -1, "0"}, StepCase{kByte, "255", 1, "255"},
                                         StepCase{kDivider, "255", 1, "255"}, StepCase{kDecimal, "1.5", 1, "2.5"},
                                         StepCase{kDecimal, "-0.25", -10, "-10.25"}));

TEST(MinusKeyTest, EachRuleActsOnItsKeys) {
  EXPECT_TRUE(MinusKeyActs(MinusKeys::kNegate, MinusKey::kKeypad));
  EXPECT_TRUE(MinusKeyActs(MinusKeys::kNegate, MinusKey::kMain));
  EXPECT_TRUE(MinusKeyActs(MinusKeys::kNegateOnPad, MinusKey::kKeypad));
  EXPECT_FALSE(MinusKeyActs(MinusKeys::kNegateOnPad, MinusKey::kMain));
  EXPECT_TRUE(MinusKeyActs(MinusKeys::kMinusFirstOnPad, MinusKey::kKeypad));
  EXPECT_FALSE(MinusKeyActs(MinusKeys::kMinusFirstOnPad, MinusKey::kMain));
  EXPECT_FALSE(MinusKeyActs(MinusKeys::kNone, MinusKey::kKeypad));
  EXPECT_FALSE(MinusKeyActs(MinusKeys::kNone, MinusKey::kMain));
}

TEST(TextToStoreTest, AnEmptyFieldStoresTheLastNonEmptyText) {
  std::string last = "12345";
  EXPECT_EQ(TextToStore("", last), "12345");
  EXPECT_EQ(TextToStore("ab", last), "ab");
  EXPECT_EQ(last, "ab");
  EXPECT_EQ(TextToStore("", last), "ab");
  EXPECT_EQ(last, "ab");
}

TEST(CutUtf8Test, EndsOnAWholeCharacter) {
  EXPECT_EQ(CutUtf8("abc", 5), "abc");
  EXPECT_EQ(CutUtf8("abc", 2), "ab");
  EXPECT_EQ(CutUtf8("a\xD1\x8F" "b", 2), "a");              // "я" is two bytes
  EXPECT_EQ(CutUtf8("a\xD1\x8F" "b", 3), "a\xD1\x8F");
  EXPECT_EQ(CutUtf8("\xE2\x82\xAC\xE2\x82\xAC", 5), "\xE2\x82\xAC");  // "€" is three
  EXPECT_EQ(CutUtf8("\xF0\x9F\x98\x80", 3), "");                     // a four-byte character
}

struct FitCase {
  std::string text;
  size_t cursor;
  size_t limit;
  FittedLine fitted;
  LineKind kind = LineKind::kComment;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << '"' << c.text << "\" at " << c.cursor; }

class FitLineTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitLineTest, KeepsOneLineWithinTheLimitAtWholeCharacters) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitLine(c.text, c.cursor, c.limit, c.kind), c.fitted) << c.text;
}

const std::string kYa = "\xD1\x8F";  // "я"

INSTANTIATE_TEST_SUITE_P(
    Lines, FitLineTest,
    testing::Values(
        FitCase{"abc", 3, 10, {"abc", 3}},
        // Pasted line breaks and NUL bytes go; the cursor stays after what was pasted.
        FitCase{"a\r\nbc", 4, 10, {"abc", 2}}, FitCase{std::string("a\0b", 3), 3, 10, {"ab", 2}},
        FitCase{"\n\n", 2, 10, {"", 0}},
        // "XYZ" pasted at 2 into "abcd" with room for one more byte: "X" stays.
        FitCase{"abXYZcd", 5, 5, {"abXcd", 3}},
        // Typed at the end: the last characters go, never half of one.
        FitCase{"ab" + kYa + kYa, 6, 5, {"ab" + kYa, 4}}, FitCase{"abcdef", 6, 5, {"abcde", 5}},
        // A text too long with nothing typed before the cursor is cut at its end.
        FitCase{kYa + kYa + kYa, 0, 5, {kYa + kYa, 0}},
        FitCase{"x\n" + kYa + kYa + kYa, 0, 5, {"x" + kYa + kYa, 0}},
        // A comment may hold anything of one line; a quoted TEXT neither "|"
        // nor "//" nor a tab, which its script line would not keep.
        FitCase{"a|b//c\td", 8, 20, {"a|b//c\td", 8}},
        FitCase{"a|b//c\td", 8, 20, {"ab/cd", 5}, LineKind::kQuotedText},
        FitCase{"x///y", 5, 20, {"x/y", 3}, LineKind::kQuotedText},
        FitCase{"a;b\"c", 5, 20, {"a;b\"c", 5}, LineKind::kQuotedText}));

}  // namespace
}  // namespace velk

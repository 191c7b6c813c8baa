/*
 * Tests that SplitLogicText breaks text at CR, LF and CR LF, and that text made by JoinLogicText,
 * which puts LF between lines, splits back into the same lines.
 */
#include "editing/logic_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

// PrintToString escapes control and high bytes, so a failing case prints readably.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class LogicTextSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(LogicTextSplit, AtTheEditorsLineEnds) { EXPECT_EQ(SplitLogicText(GetParam().text), GetParam().lines); }

// Empty text gives no lines, but "\n" gives two empty ones. A trailing line end leaves an empty
// last line. "\r\r\n" is a lone CR then a CR LF, which gives three lines. NUL and high bytes pass
// through inside a line.
INSTANTIATE_TEST_SUITE_P(
    Texts, LogicTextSplit,
    testing::Values(SplitCase{"", {}}, SplitCase{"END;", {"END;"}}, SplitCase{"\n", {"", ""}},
                    SplitCase{"A;\r\nB;\rC;\nEND;\n", {"A;", "B;", "C;", "END;", ""}},
                    SplitCase{"\r\r\n", {"", "", ""}},
                    SplitCase{std::string("A\0B\xff;", 5), {std::string("A\0B\xff;", 5)}}));

TEST(LogicTextJoin, SplitsBackIntoTheSameLines) {
  const std::vector<std::string> lines = {"TIM.1=HI:1|LO:1;", "", std::string("\0\xfe", 2), "\t// x", "END;"};
  EXPECT_EQ(JoinLogicText(lines), "TIM.1=HI:1|LO:1;\n\n" + lines[2] + "\n\t// x\nEND;");
  EXPECT_EQ(SplitLogicText(JoinLogicText(lines)), lines);
  // Joining no lines and splitting again gives no lines, as the empty-text case does.
  EXPECT_TRUE(SplitLogicText(JoinLogicText({})).empty());
}

}  // namespace
}  // namespace velk

/*
 * Tests WordAt, which finds the word around a caret column, and CompletionsFor, which picks
 * entries of kLogicCompletions that begin with a prefix.
 */
#include "editing/logic_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

struct WordCase {
  std::string line;
  size_t column;
  std::string word;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.line << " @" << c.column; }

class CaretWords : public testing::TestWithParam<WordCase> {};

TEST_P(CaretWords, AroundTheCaret) { EXPECT_EQ(WordAt(GetParam().line, GetParam().column), GetParam().word); }

// A caret just after a word still takes that word, and a column far past the end takes the last
// word. Between spaces the result is "". '@' starts a word even after a letter, '.' and '=' end
// one, and '_' and digits stay inside it.
INSTANTIATE_TEST_SUITE_P(
    Lines, CaretWords,
    testing::Values(WordCase{"TIM.1=HI;", 0, "TIM"}, WordCase{"TIM.1=HI;", 2, "TIM"},
                    WordCase{"TIM.1=HI;", 3, "TIM"},  // just after the word
                    WordCase{"TIM.1=HI;", 4, "1"}, WordCase{"TIM.1=HI;", 6, "HI"},
                    WordCase{"A = B", 2, ""}, WordCase{"", 0, ""}, WordCase{"TIM", 99, "TIM"},
                    WordCase{"@Fan=DI.1;", 0, "@Fan"}, WordCase{"@Fan=DI.1;", 3, "@Fan"},
                    WordCase{"x@Fan", 1, "@Fan"}, WordCase{"x@Fan", 1 + 2, "@Fan"},
                    WordCase{"CAN1_OUT.1", 5, "CAN1_OUT"}, WordCase{"@имя=1", 4, "@имя"}));

// Matching is case-sensitive, so "and" finds nothing. Results keep the list's order, not
// alphabetical order, so CONVERT comes before COMPARE. An empty prefix returns every entry.
TEST(Completions, BeginWithThePrefixInTheListsOrder) {
  EXPECT_EQ(CompletionsFor("CAN1_"), (std::vector<std::string>{"CAN1_CHANNEL", "CAN1_TIMEOUT", "CAN1_OUT"}));
  EXPECT_EQ(CompletionsFor("CO"), (std::vector<std::string>{"CONVERT", "COMPARE"}));
  EXPECT_EQ(CompletionsFor("").size(), kLogicCompletions.size());
  EXPECT_TRUE(CompletionsFor("and").empty());
}

}  // namespace
}  // namespace velk

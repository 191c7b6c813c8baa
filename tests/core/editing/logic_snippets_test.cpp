/*
 * Tests the statement snippet table and NumberedHead. NumberedHead turns a snippet into the start
 * of a statement that uses the first instance number the project has not yet declared.
 */
#include "editing/logic_snippets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "script/parse_statement.h"

namespace velk {
namespace {

// Entries are pinned by index, so reordering the table or tidying its forms fails this test. The
// forms include the upper-case "X", the lower-case "x" and the padded trailing comment.
TEST(StatementSnippets, KeepTheirOddFormsAndOrder) {
  EXPECT_EQ(kStatementSnippets.front().substr(0, 27), "CAN1_CHANNEL.X=STD_ID:0x186");
  EXPECT_EQ(kStatementSnippets[8], "NOT.x=AND.1;");
  // This compares the last 16 characters of entry 13.
  EXPECT_EQ(kStatementSnippets[13].substr(kStatementSnippets[13].size() - 16), ";   //OVER/LIMIT");
  EXPECT_EQ(kStatementSnippets[21], "IGNITION_HOLD=DI.x");
  EXPECT_EQ(kStatementSnippets.back(), "MEMORY.1=WRITE:DI.1|INPUT:ODO|DELAY:100;");
}

struct HeadCase {
  std::vector<std::string> declared;  // statements parsed before
  std::string snippet;
  std::string head;
};

void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.snippet << " -> " << c.head; }

class NumberedHeads : public testing::TestWithParam<HeadCase> {};

TEST_P(NumberedHeads, TakeTheFirstFreeInstance) {
  auto project = std::make_unique<Project>();
  // Each declared statement must parse with result 0 before NumberedHead is asked.
  for (const std::string& statement : GetParam().declared) ASSERT_EQ(ParseStatement(*project, statement), 0) << statement;
  EXPECT_EQ(NumberedHead(*project, GetParam().snippet), GetParam().head);
}

// AND.1 to AND.100 are declared, so the next free number is 101, which shows there is no stop at
// 100.
std::vector<std::string> AllAnds() {
  std::vector<std::string> statements;
  for (int i = 1; i <= 100; ++i) statements.push_back("AND." + std::to_string(i) + "=HI|LO");
  return statements;
}

// A gap is taken first, so with 1 and 3 declared the result is 2. Numbers are counted per block,
// so with only AND declared OR gets 1. A lower-case "x" is numbered like "X". The TIM snippet,
// IGNITION_HOLD, a bare word and "A=B" come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Snippets, NumberedHeads,
    testing::Values(HeadCase{{"AND.1=HI|LO", "AND.2=HI|LO"}, "AND.X=TIM.1|COMPARE.1;", "AND.3="},
                    HeadCase{{"AND.1=HI|LO", "AND.3=HI|LO"}, "AND.X=TIM.1|COMPARE.1;", "AND.2="},
                    HeadCase{AllAnds(), "AND.X=TIM.1|COMPARE.1;", "AND.101="},
                    HeadCase{{"AND.1=HI|LO"}, "OR.X=TIM.1|COMPARE.1;", "OR.1="},
                    HeadCase{{"NOT.1=HI"}, "NOT.x=AND.1;", "NOT.2="},
                    HeadCase{{}, "TIM.X=HI:200|LO:200|ENABLE:HI;", "TIM.X=HI:200|LO:200|ENABLE:HI;"},
                    HeadCase{{}, "IGNITION_HOLD=DI.x", "IGNITION_HOLD=DI.x"},
                    HeadCase{{}, "AND", "AND"},
                    HeadCase{{}, "A=B", "A=B"}));

}  // namespace
}  // namespace velk

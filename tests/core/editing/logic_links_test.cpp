/*
 * Tests that the snapshot from TakeLogicLinks compares equal across two Builds exactly when the
 * second logic text binds the same @names to the same blocks. The project is built from kLogic and
 * two elements are parsed that refer to @Fan and @Speed. It is then built again and snapshotted,
 * and finally rebuilt from each case's text and compared.
 */
#include "editing/logic_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emulation/build.h"
#include "model/project.h"
#include "script/parse_statement.h"

namespace velk {
namespace {

// In the baseline text @Fan names TIM.1 and @Speed names MATH.1.
const std::vector<std::string> kLogic = {"@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;", "@Speed=MATH.1=ADC.1*2;", "END;"};

struct RebuildCase {
  const char* what;
  std::vector<std::string> logic;  // the text of the second Build
  // This is whether the snapshot after the second Build should equal the first.
  bool same;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.what; }

class LinksAfterBuild : public testing::TestWithParam<RebuildCase> {};

// A Build of the first text, then of the second: the links and the name
// table stay equal only when the second Build names and links the same.
TEST_P(LinksAfterBuild, ChangeWithTheNamesOnly) {
  auto project = std::make_unique<Project>();
  project->logic_text = kLogic;
  ASSERT_TRUE(Build(*project).ok);
  // ParseStatement returns 0 for each accepted element. Only the first Build's result is asserted.
  ASSERT_EQ(ParseStatement(*project, "RECTANGLE=W:10|H:10|ENABLE:@Fan"), 0);
  ASSERT_EQ(ParseStatement(*project, "DIGT=INPUT:@Speed|ENABLE:HI"), 0);
  Build(*project);
  // The snapshot is taken after a Build that follows both elements.
  const LogicLinks before = TakeLogicLinks(*project);
  project->logic_text = GetParam().logic;
  Build(*project);
  EXPECT_EQ(TakeLogicLinks(*project) == before, GetParam().same);
}

// Changed timings, a changed factor, spacing, comments and blank lines keep the snapshot equal.
// Moving a name to TIM.2 or MATH.2, adding @Door, or putting the rejected line "TIM.1=HI:200"
// first all make it differ.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinksAfterBuild,
    testing::Values(
        RebuildCase{"the same text", kLogic, true},
        RebuildCase{"other timings", {"@Fan=TIM.1=HI:5|LO:5|ENABLE:HI;", "@Speed=MATH.1=ADC.1*3;", "END;"}, true},
        RebuildCase{"comments and blanks", {"// fan", "@Fan = TIM.1 = HI:200|LO:200|ENABLE:HI ;", "",
                                            "@Speed=MATH.1=ADC.1*2;", "END;"}, true},
        RebuildCase{"@Fan on another block", {"@Fan=TIM.2=HI:200|LO:200|ENABLE:HI;", "@Speed=MATH.1=ADC.1*2;", "END;"},
                    false},
        RebuildCase{"@Speed on another block", {"@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;", "@Speed=MATH.2=ADC.1*2;", "END;"},
                    false},
        RebuildCase{"a name more", {"@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;", "@Speed=MATH.1=ADC.1*2;", "@Door=DI.3;",
                                    "END;"}, false},
        RebuildCase{"a rejected line first", {"TIM.1=HI:200", "@Fan=TIM.1=HI:200|LO:200|ENABLE:HI;", "END;"}, false}));

}  // namespace
}  // namespace velk

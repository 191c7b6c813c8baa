/*
 * Checks how a watched name, either an @name from the loaded script or a slot name, resolves to a
 * link, which slot name that link prints as, and what value it reads after one logic cycle. A
 * second test checks the list of names offered for watching against the table of input references.
 */
#include "emulation/watched_values.h"

#include <algorithm>

#include "script/references.h"
#include "support/logic_rig.h"

namespace velk {
namespace {

// One watched name with the slot and value its resolved link must give.
struct WatchedCase {
  const char* name;
  const char* slot;  // what SlotName gives for the resolved link; "" for none
  float value;       // after the rig's inputs
};

class ResolveWatchedTest : public testing::TestWithParam<WatchedCase> {};

TEST_P(ResolveWatchedTest, NamesTheSlotVelkRunPrints) {
  test::LogicRig rig;
  // After these inputs and one cycle, @level is 2.5 * 2 = 5 and @over is 1 because 2.5 > 2, as the
  // cases below expect.
  rig.Load({"@ign=DI.2", "@level=MATH.1=ADC.3*2", "@over=COMPARE.1=ADC.3>2"});
  rig.SetFlag("DI.2", 1);
  rig.SetValue("ADC.3", 2.5f);
  rig.SetValue("VELK_RPM", 6220);
  rig.Cycle(0);
  const WatchedCase& c = GetParam();
  const Link link = ResolveWatched(*rig.project, c.name);
  EXPECT_EQ(SlotName(link), c.slot);
  EXPECT_EQ(WatchedValue(*rig.project, link), c.value);
}

// An @name prints as the slot it stands for (@ign as DI.2), and a name that resolves to nothing
// reads as value 0.
INSTANTIATE_TEST_SUITE_P(Names, ResolveWatchedTest,
                         testing::Values(WatchedCase{"DI.2", "DI.2", 1}, WatchedCase{"DI.3", "DI.3", 0},
                                         WatchedCase{"ADC.3", "ADC.3", 2.5f},
                                         WatchedCase{"VELK_RPM", "VELK_RPM", 6220},
                                         WatchedCase{"HI", "HI", 1}, WatchedCase{"@ign", "DI.2", 1},
                                         WatchedCase{"@level", "MATH.1", 5},
                                         WatchedCase{"@over", "COMPARE.1", 1},
                                         // Out of a family's range, unknown, or an LED's colour: no slot.
                                         WatchedCase{"ADC.9", "", 0}, WatchedCase{"DI.0", "", 0},
                                         WatchedCase{"@nothing", "", 0}, WatchedCase{"LED.1", "", 0},
                                         WatchedCase{"", "", 0}));

// The list holds each @name in load order, then one name for every slot counted by
// kInputReferences, so its size is 2 plus the sum of the entries' counts; every name in it must
// resolve to a non-empty link.
TEST(WatchableNames, AtNamesFirstThenEverySlotOfTheTableAndEachResolves) {
  test::LogicRig rig;
  rig.Load({"@ign=DI.2", "@level=MATH.1=ADC.3*2"});
  const std::vector<std::string> names = WatchableNames(*rig.project);
  size_t slots = 0;
  for (const InputReference& entry : kInputReferences) slots += entry.count;
  ASSERT_EQ(names.size(), 2 + slots);
  EXPECT_EQ(names[0], "@ign");
  EXPECT_EQ(names[1], "@level");
  EXPECT_EQ(names[2], "VELK_RPM");
  EXPECT_NE(std::find(names.begin(), names.end(), "CAN2_CHANNEL.200"), names.end());
  EXPECT_EQ(names.back(), "IGNITION_ST");
  for (const std::string& name : names) EXPECT_FALSE(ResolveWatched(*rig.project, name).Empty()) << name;
}

}  // namespace
}  // namespace velk

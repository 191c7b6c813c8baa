/*
 * Tests the pickers the logger uses to choose an input. EnableSourcePicker lists only the digital
 * families of kInputReferences. InputSourcePicker lists the project's bound @names first and then
 * every family. ShowSource parses a text into a picker's entry and instance, and SourceText turns
 * them back into text. ChooseSourceEntry and ChooseSourceInstance move the selection within
 * bounds, and EnableSourceLink and InputSourceLink resolve the selection to a Link in the project.
 */
#include "logger/logger_sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "model/input_references.h"
#include "model/project.h"
#include "script/parse_statement.h"

namespace velk {
namespace {

// Builds a project with four names. Two are declared through the script parser, one on a digital
// input and one on a CAN channel. Two are pushed directly, so that unbound and doubly bound names
// can be checked. A nonzero parser result fails the calling test, but the project is still
// returned.
std::unique_ptr<Project> ProjectWithNames() {
  auto project = std::make_unique<Project>();
  EXPECT_EQ(ParseStatement(*project, "@ign=DI.1"), 0);
  EXPECT_EQ(ParseStatement(*project, "@oil=CAN1_CHANNEL.1=STD_ID:0x100"), 0);
  // Bound to nothing: the input list leaves it out.
  project->names.push_back(NameEntry{"@loose", {}, {}});
  // Bound to both kinds: the digital slot wins.
  project->names.push_back(NameEntry{"@both.x", Link{RowOf("DI"), 2}, Link{RowOf("ADC"), 3}});
  return project;
}

// Collects the entry names in picker order, so that a whole list compares in one EXPECT_EQ.
std::vector<std::string> Names(const SourcePicker& picker) {
  std::vector<std::string> names;
  for (const SourceEntry& entry : picker.entries) names.push_back(entry.name);
  return names;
}

TEST(EnableSourcePicker, EveryDigitalFamilyInTableOrder) {
  const SourcePicker picker = EnableSourcePicker();
  std::vector<std::string> digital;
  // The expected list is rebuilt from the reference table itself rather than written out, so it
  // holds whatever order the table has.
  for (const InputReference& reference : kInputReferences)
    if (reference.kind == ValueKind::Digital) digital.emplace_back(reference.name);
  EXPECT_EQ(Names(picker), digital);
  // These spot checks pin the table's contents: HI comes first, and DI is seventh with seven
  // instances.
  EXPECT_EQ(picker.entries.front().name, "HI");
  EXPECT_EQ(picker.entries[6].name, "DI");
  EXPECT_EQ(picker.entries[6].instances, 7);
  // The default enable input is instance 1 of the first digital family.
  EXPECT_EQ(DefaultLoggerEnable(), (Link{RowOf("HI"), 1}));
}

TEST(InputSourcePicker, NamesBoundToAValueFirstThenEveryFamily) {
  auto project = ProjectWithNames();
  const SourcePicker picker = InputSourcePicker(*project);
  // Only three of the four names are listed, because @loose is bound to nothing, so the size is 3
  // plus one entry per family.
  ASSERT_EQ(picker.entries.size(), 3 + kInputReferences.size());
  EXPECT_EQ(Names(picker)[0], "@ign");
  EXPECT_EQ(Names(picker)[1], "@oil");
  EXPECT_EQ(Names(picker)[2], "@both.x");
  // The families follow the names in table order, from VELK_RPM to IGNITION_ST.
  EXPECT_EQ(Names(picker)[3], "VELK_RPM");
  EXPECT_EQ(Names(picker).back(), "IGNITION_ST");
  EXPECT_EQ(picker.entries[0].instances, 1);
}

// One ShowSource case: the text shown, the entry name it should select, the instance it should
// set, and the text SourceText should give back.
struct ShowCase {
  const char* name;
  const char* text;
  const char* entry;  // nullptr: nothing shown
  int instance;
  const char* source_text;
};

// Names each case in the test output by its name field.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowSourceText : public testing::TestWithParam<ShowCase> {};

// An expected instance of 0 means the entry shows no instance. A family given without a number
// gets instance 1: CAN1_CHANNEL reads back as CAN1_CHANNEL.1.
TEST_P(ShowSourceText, SplitsAReferenceAtItsDotButNotAnAtName) {
  const ShowCase& c = GetParam();
  auto project = ProjectWithNames();
  SourcePicker picker = InputSourcePicker(*project);
  ShowSource(picker, c.text);
  if (!c.entry) {
    EXPECT_EQ(picker.entry, -1);
  } else {
    // The ASSERT stops the test before the index below, so a negative entry is never cast to
    // size_t.
    ASSERT_GE(picker.entry, 0);
    EXPECT_EQ(picker.entries[static_cast<size_t>(picker.entry)].name, c.entry);
  }
  EXPECT_EQ(picker.instance, c.instance);
  EXPECT_EQ(SourceText(picker), c.source_text);
}

// A dot splits a family reference from its instance but stays part of an @name, so @both.x is kept
// whole. An unbound name and an empty text both leave entry -1 and give empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShowSourceText,
    testing::Values(ShowCase{"family_instance", "DI.2", "DI", 2, "DI.2"},
                    ShowCase{"single_instance", "VELK_RPM", "VELK_RPM", 0, "VELK_RPM"},
                    ShowCase{"family_without_number", "CAN1_CHANNEL", "CAN1_CHANNEL", 1, "CAN1_CHANNEL.1"},
                    ShowCase{"at_name", "@ign", "@ign", 0, "@ign"},
                    ShowCase{"at_name_with_a_dot", "@both.x", "@both.x", 0, "@both.x"},
                    ShowCase{"unbound_name", "@loose", nullptr, 0, ""},
                    ShowCase{"empty", "", nullptr, 0, ""}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(ChooseSource, AnotherEntryRestartsItsInstancesAtOne) {
  SourcePicker picker = EnableSourcePicker();
  // COMPARE.17 selects an instance in the enable list; choosing the entry already selected keeps
  // that instance.
  ShowSource(picker, "COMPARE.17");
  ChooseSourceEntry(picker, picker.entry);  // the same entry: no change
  EXPECT_EQ(SourceText(picker), "COMPARE.17");
  // Index 6 is DI. Moving to another entry restarts its instance at 1.
  ChooseSourceEntry(picker, 6);
  EXPECT_EQ(SourceText(picker), "DI.1");
  ChooseSourceInstance(picker, 7);
  EXPECT_EQ(SourceText(picker), "DI.7");
  // DI has seven instances, so 0 and 8 are refused and instance 7 stays.
  for (int refused : {0, 8}) {
    ChooseSourceInstance(picker, refused);
    EXPECT_EQ(picker.instance, 7);
  }
  // HI shows no instance list, so its text has no dot and a later instance choice leaves the
  // instance at 0.
  ChooseSourceEntry(picker, 0);
  EXPECT_FALSE(picker.InstanceShown());
  EXPECT_EQ(SourceText(picker), "HI");
  ChooseSourceInstance(picker, 1);  // no instance list to pick from
  EXPECT_EQ(picker.instance, 0);
  // An entry index below zero or equal to the list size is refused, and entry 0 stays.
  for (int refused : {-1, static_cast<int>(picker.entries.size())}) {
    ChooseSourceEntry(picker, refused);
    EXPECT_EQ(picker.entry, 0);
  }
}

TEST(SourceLinks, EnableAmongDigitalInputAmongDigitalThenAnalogue) {
  auto project = ProjectWithNames();
  SourcePicker enable = EnableSourcePicker();
  ShowSource(enable, "TIM.3");
  // The enable picker resolves TIM.3 to the third instance of the TIM row.
  EXPECT_EQ(EnableSourceLink(*project, enable), (Link{RowOf("TIM"), 3}));

  // The input picker resolves digital references, analogue references and @names. A name gives the
  // link it was bound to, and @both.x gives its digital slot DI.2 rather than its ADC slot.
  SourcePicker input = InputSourcePicker(*project);
  const auto link_of = [&](const char* text) {
    ShowSource(input, text);
    return InputSourceLink(*project, input);
  };
  EXPECT_EQ(link_of("ADC.8"), (Link{RowOf("ADC"), 8}));
  EXPECT_EQ(link_of("DI.3"), (Link{RowOf("DI"), 3}));
  EXPECT_EQ(link_of("@oil"), (Link{RowOf("CAN1_CHANNEL"), 1}));
  EXPECT_EQ(link_of("@ign"), (Link{RowOf("DI"), 1}));
  EXPECT_EQ(link_of("@both.x"), (Link{RowOf("DI"), 2}));
  // An empty text selects nothing and resolves to an empty Link.
  EXPECT_TRUE(link_of("").Empty());
}

}  // namespace
}  // namespace velk

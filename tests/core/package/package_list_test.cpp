/*
 * Tests the list of file names a package will carry. ResetPackageList starts the list with
 * logo.png and scr.txt and clears the unloaded marks and the refused flag. AddPackageFile and
 * AddUnloadedPackageFile append a name without its surrounding quotes. They refuse a name over 131
 * characters or a list already holding 100 names; a refusal sets refused and logs the name.
 * OpenProject resets the list, so names from an earlier project do not carry over.
 */
#include "package/package_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "script/open_project.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Names = std::vector<std::string>;

TEST(PackageList, ResetStartsWithTheLogoAndTheScript) {
  auto project = std::make_unique<Project>();
  // Stale state from an earlier list, which the reset must clear.
  project->package.names = {"old.png"};
  project->package.unloaded = {{0, "a picture"}};
  project->package.refused = true;
  ResetPackageList(*project);
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt"}));
  EXPECT_TRUE(project->package.unloaded.empty());
  EXPECT_FALSE(project->package.refused);
}

// A name to add, and how it should appear on the list.
struct AddCase {
  const char* what;
  std::string name;
  std::string listed;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.what; }

class AddPackageFileTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddPackageFileTest, ListsTheNameWithoutItsQuotes) {
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  EXPECT_TRUE(AddPackageFile(*project, GetParam().name)) << GetParam().what;
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", GetParam().listed})) << GetParam().what;
}

// Quotes are stripped only as a pair at both ends. The 131-character limit is counted without
// them, so a quoted 131-character name still fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPackageFileTest,
    ::testing::Values(AddCase{"plain", "gauge.png", "gauge.png"}, AddCase{"quoted", "\"gauge.png\"", "gauge.png"},
                      AddCase{"in a subfolder", "\"img\\gauge.png\"", "img\\gauge.png"},
                      AddCase{"a quote on one side only stays", "\"gauge.png", "\"gauge.png"},
                      AddCase{"a lone quote stays", "\"", "\""},
                      AddCase{"131 characters", std::string(131, 'a'), std::string(131, 'a')},
                      AddCase{"131 characters between quotes", "\"" + std::string(131, 'b') + "\"",
                              std::string(131, 'b')}));

TEST(PackageList, KeepsDuplicatesInOrder) {
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  AddPackageFile(*project, "a.png");
  AddPackageFile(*project, "b.fon");
  // A quoted name equal to one already listed is added again after the names between.
  AddPackageFile(*project, "\"a.png\"");
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", "a.png", "b.fon", "a.png"}));
}

// A file that did not load is listed in its place and marked with what it
// should have been; a name the list refuses is not marked.
TEST(PackageList, MarksAFileThatDidNotLoad) {
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  AddPackageFile(*project, "a.png");
  // The mark records index 3, the name's place in the list, together with what the file should
  // have been.
  EXPECT_TRUE(AddUnloadedPackageFile(*project, "\"text.png\"", "a picture"));
  AddPackageFile(*project, "b.fon");
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", "a.png", "text.png", "b.fon"}));
  EXPECT_EQ(project->package.unloaded, (std::vector<UnloadedPackageFile>{{3, "a picture"}}));

  // A refused name leaves the marks as they were but still sets the refused flag.
  EXPECT_FALSE(AddUnloadedPackageFile(*project, std::string(132, 'c'), "a picture"));
  EXPECT_EQ(project->package.unloaded.size(), 1u);
  EXPECT_TRUE(project->package.refused);
}

TEST(PackageList, RefusesANameLongerThan131Characters) {
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  const std::string name(132, 'c');
  EXPECT_FALSE(AddPackageFile(*project, name));
  EXPECT_EQ(project->package.names.size(), 2u);
  EXPECT_TRUE(project->package.refused);
  // The refusal is logged as one line containing the full name.
  const std::vector<std::string> log = project->log.Lines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(name), std::string::npos) << log[0];
}

TEST(PackageList, RefusesThe101stName) {
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  // 98 added names plus the two from the reset make 100, the limit, and refused is still false.
  for (int i = 0; i < 98; ++i) ASSERT_TRUE(AddPackageFile(*project, "f" + std::to_string(i) + ".png"));
  EXPECT_EQ(project->package.names.size(), 100u);
  EXPECT_FALSE(project->package.refused);
  EXPECT_FALSE(AddPackageFile(*project, "one_too_many.png"));
  EXPECT_EQ(project->package.names.size(), 100u);
  EXPECT_EQ(project->package.names.back(), "f97.png");
  EXPECT_TRUE(project->package.refused);
  ASSERT_EQ(project->log.Size(), 1u);
  EXPECT_NE(project->log.Lines()[0].find("one_too_many.png"), std::string::npos);
}

TEST(PackageList, OpenStartsTheListAfresh) {
  test::TempFolder folder;
  const std::string script = folder.Write("scr.txt", "//Ver.1.01;\nGREND;\nEND;\n");
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  AddPackageFile(*project, "from_the_last_project.png");
  // The opened script loads no files, so only the two starting names remain.
  OpenProject(*project, script);
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt"}));
}

}  // namespace
}  // namespace velk

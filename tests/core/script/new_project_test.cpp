/*
 * Tests for creating a new empty project. NewProjectLines gives the script's lines, and
 * WriteNewProject writes them as ScriptFileText renders them, returning false with a reason in the
 * error string when it cannot. The written file then opens through OpenProject with GREND found
 * and no unsaved changes.
 */
#include "script/new_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/project.h"
#include "script/open_project.h"
#include "script/save_project.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// The file is read in binary so line endings compare byte for byte; a missing file gives an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NewProject, IsTheWritersEmptyProjectThenGrendAndEnd) {
  std::vector<std::string> expected = {"     //Ver.1.01;"};
  // After the version header come ten page marker lines, one each for pages 1 to 10.
  for (int page = 1; page <= 10; ++page) expected.push_back("     //=======Page:" + std::to_string(page));
  expected.push_back("GREND;");
  expected.push_back("END;");
  EXPECT_EQ(NewProjectLines(), expected);
}

// A new project opens without a fault, may be edited at once and is what a
// save of it would write: nothing unsaved.
TEST(NewProject, OpensEditableWithNothingUnsaved) {
  test::TempFolder folder;
  const std::string path = folder.Path("dash/new dash.txt");  // its folder made as well
  std::string error;
  ASSERT_TRUE(WriteNewProject(path, error)) << error;
  EXPECT_EQ(ReadAll(path), ScriptFileText(NewProjectLines()));
  auto project = std::make_unique<Project>();
  const OpenResult result = OpenProject(*project, path);
  EXPECT_EQ(result.code, kLoadOk);
  EXPECT_TRUE(result.has_grend);
  // The file ends GREND; then END;, so the logic text is only the line that follows GREND.
  EXPECT_EQ(project->logic_text, std::vector<std::string>{"END;"});
  EXPECT_FALSE(HasUnsavedChanges(*project));
}

TEST(NewProject, ReplacesAScriptWholeAndSaysWhyWhenItCannot) {
  test::TempFolder folder;
  // The old script's content is replaced whole, not merged with the new lines.
  const std::string old = folder.Write("scr.txt", "RECTANGLE=W:1;\nGREND;\nEND;\n");
  std::string error;
  ASSERT_TRUE(WriteNewProject(old, error)) << error;
  EXPECT_EQ(ReadAll(old), ScriptFileText(NewProjectLines()));

  folder.Write("notes.txt", "a file where a folder is asked for");
  // notes.txt is a plain file, so its folder cannot be made. The error must begin with the quoted
  // prefix (rfind at 0 tests a prefix), and the file is left as it was.
  EXPECT_FALSE(WriteNewProject(folder.Path("notes.txt/scr.txt"), error));
  EXPECT_EQ(error.rfind("cannot make the folder " + folder.Path("notes.txt") + ": ", 0), 0u) << error;
  EXPECT_EQ(ReadAll(folder.Path("notes.txt")), "a file where a folder is asked for");
}

}  // namespace
}  // namespace velk

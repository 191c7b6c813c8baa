#include "script/save_project.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/project.h"
#include "script/open_project.h"
#include "support/failing_writes.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteLinesAtomically, WritesCrLfAndKeepsTheModeOfTheFileItReplaces) {
  test::TempFolder folder;
  const std::string path = folder.Write("scr.txt", "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(WriteLinesAtomically(path, {"a", "", "b"}, error)) << error;
  EXPECT_EQ(ReadAll(path), "a\r\n\r\nb\r\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WriteLinesAtomically, FailureLeavesThePreviousFile) {
  test::TempFolder folder;
  const std::string path = folder.Write("scr.txt", "precious");
  std::string error;
  // A target inside a folder that does not exist cannot be written.
  EXPECT_FALSE(WriteLinesAtomically(folder.Path("missing/scr.txt"), {"x"}, error));
  // The reason names the script the user saves, never the temporary file beside it.
  EXPECT_EQ(error, "cannot write " + folder.Path("missing/scr.txt") + ": No such file or directory");
  // A target that is a folder cannot be replaced; the temporary file goes again.
  std::filesystem::create_directory(folder.Path("dir"));
  EXPECT_FALSE(WriteLinesAtomically(folder.Path("dir"), {"x"}, error));
  EXPECT_EQ(ReadAll(path), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// A project opened from `folder`'s scr.txt whose script, once changed, is
// far longer than the file it was read from.
std::unique_ptr<Project> OpenedAndGrown(const test::TempFolder& folder) {
  auto project = std::make_unique<Project>();
  EXPECT_EQ(OpenProject(*project, folder.Path("scr.txt")).code, 0);
  Struct_gr_element element = project->Page(1).elements.at(0);
  for (int i = 0; i < 500; ++i) {
    element.x = i;
    AppendElement(*project, element);
  }
  return project;
}

// Saves in a child process after `prepare`, prints the error and exits 0
// when saved, 1 when not, 2 when the child could not be prepared.
template <typename Prepare>
void SaveInChild(Project& project, const std::string& path, Prepare prepare) {
  if (!prepare()) std::_Exit(2);
  std::string error;
  const bool saved = SaveProject(project, path, error);
  std::fputs(error.c_str(), stderr);
  std::_Exit(saved ? 0 : 1);
}

const std::string kPreviousScript = "RECTANGLE=W:1;\r\nGREND;\r\nEND;\r\n";

// The disk fills when 4 KiB of the new script are written: the save fails
// and the previous script is left byte for byte, with no partial file beside it.
TEST(SaveProject, ASaveThatFailsHalfWayLeavesThePreviousScript) {
  test::TempFolder folder;
  const std::string path = folder.Write("scr.txt", kPreviousScript);
  auto project = OpenedAndGrown(folder);
  EXPECT_EXIT(SaveInChild(*project, path, [] { return test::LimitFileSize(4096); }), ::testing::ExitedWithCode(1),
              "cannot write .*scr.txt: File too large");
  EXPECT_EQ(ReadAll(path), kPreviousScript);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A project folder the user may read but not write: nothing can be saved
// into it, and the previous script stays as it was.
TEST(SaveProject, AnUnwritableFolderLeavesThePreviousScript) {
  test::TempFolder folder;
  const std::string path = folder.Write("scr.txt", kPreviousScript);
  auto project = OpenedAndGrown(folder);
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  if (!test::NobodyCanRead(folder.path().c_str())) {
    chmod(folder.path().c_str(), 0700);
    GTEST_SKIP() << "this machine lets no process give up root and still reach " << folder.path();
  }
  EXPECT_EXIT(SaveInChild(*project, path, test::GiveUpRoot), ::testing::ExitedWithCode(1),
              "cannot write .*/scr.txt: Permission denied");
  chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(ReadAll(path), kPreviousScript);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SaveProject, SnapshotTracksUnsavedChanges) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*project, folder.Write("scr.txt", "RECTANGLE=W:1;\nGREND;\nEND;\n")).code, 0);
  EXPECT_FALSE(HasUnsavedChanges(*project));
  project->Page(1).elements[0].x = 9;
  EXPECT_TRUE(HasUnsavedChanges(*project));
  std::string error;
  ASSERT_TRUE(SaveProject(*project, folder.Path("scr.txt"), error)) << error;
  EXPECT_FALSE(HasUnsavedChanges(*project));
  project->logic_text.push_back("@d=DI.1;");
  EXPECT_TRUE(HasUnsavedChanges(*project));
  EXPECT_NE(ReadAll(folder.Path("scr.txt")).find("RECTANGLE=PAGE:1|ENABLE:HI|X:9|Y:0|W:1|H:0|COLOUR1:1|STYLE:SOLID;\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace velk

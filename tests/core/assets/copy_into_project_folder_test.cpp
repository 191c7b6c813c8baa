/*
 * Checks CopyIntoProjectFolder, which takes a file path and a flag allowing replacement and
 * reports whether the file was already in the project folder, was copied there, was blocked by a
 * different file of that name, or failed, filling the reason text on failure. Each test gets a
 * fresh project folder and a second folder standing for anywhere else.
 */
#include "assets/copy_into_project_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace velk {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CopyIntoProjectFolderTest : public testing::Test {
 protected:
  test::TempFolder project;
  test::TempFolder elsewhere;
  // Receives the failure text, which the tests print when a copy goes wrong.
  std::string reason;
};

TEST_F(CopyIntoProjectFolderTest, AFileOfTheFolderStaysAsItIs) {
  const std::string path = project.Write("a.fon", "font");
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), path, false, reason), CopyOutcome::kAlreadyThere);
}

TEST_F(CopyIntoProjectFolderTest, AFileFromElsewhereIsCopiedUnderItsName) {
  // A Cyrillic name with a space must keep that name inside the folder.
  const std::string path = elsewhere.Write("Шрифт 1.fon", "font");
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), path, false, reason), CopyOutcome::kCopied) << reason;
  EXPECT_EQ(Read(project.Path("Шрифт 1.fon")), "font");
}

TEST_F(CopyIntoProjectFolderTest, AnEqualFileThereIsLeftAlone) {
  project.Write("a.fon", "font");
  const std::string path = elsewhere.Write("a.fon", "font");
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), path, false, reason), CopyOutcome::kAlreadyThere);
}

TEST_F(CopyIntoProjectFolderTest, ADifferentFileThereIsReplacedOnlyWhenAllowed) {
  project.Write("a.fon", "old");
  const std::string path = elsewhere.Write("a.fon", "new one");
  // Without the flag a different file of that name is left as it was; passing true then replaces
  // it.
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), path, false, reason), CopyOutcome::kDifferentFileThere);
  EXPECT_EQ(Read(project.Path("a.fon")), "old");
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), path, true, reason), CopyOutcome::kCopied) << reason;
  EXPECT_EQ(Read(project.Path("a.fon")), "new one");
}

TEST_F(CopyIntoProjectFolderTest, AFileThatVanishedIsReported) {
  EXPECT_EQ(CopyIntoProjectFolder(project.Path(), elsewhere.Path("gone.fon"), false, reason), CopyOutcome::kFailed);
  // The reason must name the missing file.
  EXPECT_NE(reason.find("gone.fon"), std::string::npos) << reason;
}

}  // namespace
}  // namespace velk

/*
 * Checks PlaceChosenFile, which tells where a file picked from anywhere stands against the project
 * folder, and CopyChosenFile, which brings it in under its own name. In the cases here, a file in
 * the folder, or one elsewhere whose name and bytes match the folder's file, counts as in the
 * folder; a same-named file with other bytes asks to replace; a new name is to be copied; an empty
 * project path gives kNoProjectFolder.
 */
#include "assets/chosen_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace velk {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ChosenFiles : public ::testing::Test {
 protected:
  test::TempFolder project;
  test::TempFolder elsewhere;
};

TEST_F(ChosenFiles, WhereTheChosenFileStands) {
  project.Write("in.png", "picture");
  project.Write("same.png", "bytes");
  project.Write("other.png", "ours");
  const std::string inside = project.Path("in.png");
  const std::string same = elsewhere.Write("same.png", "bytes");
  const std::string other = elsewhere.Write("other.png", "theirs");
  // A Cyrillic name with a space checks that the name is carried over unchanged.
  const std::string fresh = elsewhere.Write("новый файл.png", "new");
  struct Case {
    std::string chosen;
    std::string name;
    ChosenFilePlace place;
  };
  for (const Case& c : {Case{inside, "in.png", ChosenFilePlace::kInFolder},
                        Case{same, "same.png", ChosenFilePlace::kInFolder},
                        Case{other, "other.png", ChosenFilePlace::kAskReplace},
                        Case{fresh, "новый файл.png", ChosenFilePlace::kCopy}}) {
    const ChosenFile file = PlaceChosenFile(project.Path(), c.chosen);
    EXPECT_EQ(file.name, c.name);
    EXPECT_EQ(file.place, c.place) << c.chosen;
  }
  EXPECT_EQ(PlaceChosenFile("", fresh).place, ChosenFilePlace::kNoProjectFolder);
}

TEST_F(ChosenFiles, CopyPutsTheFileInTheFolderUnderItsName) {
  const std::string chosen = elsewhere.Write("dial.png", "dial bytes");
  // The folder's older dial.png is replaced without asking; afterwards the bytes match, so
  // placement reports kInFolder.
  project.Write("dial.png", "old bytes");
  std::string reason;
  ASSERT_TRUE(CopyChosenFile(project.Path(), chosen, reason)) << reason;
  EXPECT_EQ(Contents(project.Path("dial.png")), "dial bytes");
  EXPECT_EQ(PlaceChosenFile(project.Path(), chosen).place, ChosenFilePlace::kInFolder);
}

// A file that vanished between the dialog and the copy leaves the folder as it was.
TEST_F(ChosenFiles, AVanishedFileIsReportedAndNothingIsWritten) {
  project.Write("gone.png", "ours");
  std::string reason;
  // The chosen path never existed, standing for a file removed after it was picked.
  EXPECT_FALSE(CopyChosenFile(project.Path(), elsewhere.Path("gone.png"), reason));
  EXPECT_NE(reason.find("gone.png"), std::string::npos) << reason;
  // The folder's own gone.png must keep its content.
  EXPECT_EQ(Contents(project.Path("gone.png")), "ours");
}

}  // namespace
}  // namespace velk

/*
 * Tests for the IMAGE_LOAD and FONT_LOAD statements, each parsed alone against a Project. The
 * fixture points the project at a temporary folder that holds a two-pixel PNG and a built font
 * file. It also sends notices to a recording notifier, so each test can see which failures reach
 * the user and which only set parser_message. Parse passes on ParseStatement's code, which is 0
 * for an accepted statement and 1 for a refused one in these tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/project.h"
#include "script/parse_statement.h"
#include "support/png_writer.h"
#include "support/recording_notifier.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using test::RecordingNotifier;

class LibraryStatements : public testing::Test {
 protected:
  void SetUp() override {
    // The statements name their files relative to this folder, so it is set before any Parse call.
    project->folder = folder.Path();
    project->notifier = &notifier;
    ASSERT_TRUE(test::WriteRgbaPng(folder.Path("dot.png"), 2, 1, {0xFF0000FF, 0x80FFFFFF}));
    folder.Write("small.fon", test::BuildFont(test::SampleFont()));
  }
  int Parse(const std::string& statement) { return ParseStatement(*project, statement); }

  test::TempFolder folder;
  RecordingNotifier notifier;
  std::unique_ptr<Project> project = std::make_unique<Project>();
};

TEST_F(LibraryStatements, ImageLoadFillsItsSlotOrLeavesItEmpty) {
  EXPECT_EQ(Parse("IMAGE_LOAD.3=\"dot.png\""), 0);
  // The instance number counts from 1 and the slot index from 0, so IMAGE_LOAD.3 fills slots[2],
  // and that slot points at the first entry's device.
  ASSERT_NE(project->images.slots[2], nullptr);
  EXPECT_EQ(project->images.slots[2], project->images.entries[0].device);
  // A file that is not there is accepted and leaves the slot empty.
  EXPECT_EQ(Parse("IMAGE_LOAD.1=\"absent.png\""), 0);
  EXPECT_EQ(project->images.slots[0], nullptr);
  // A missing image still adds an entry, so two loads leave two entries even though slots[0] stays
  // null.
  EXPECT_EQ(project->images.entries.size(), 2u);
  // Instance 101 is past the limit of 100: it is refused, adds no entry, and is told only through
  // parser_message, with nothing sent to the notifier.
  EXPECT_EQ(Parse("IMAGE_LOAD.101=\"dot.png\""), 1);
  EXPECT_EQ(project->parser_message, "IMAGE_LOAD has 100 instances");
  EXPECT_EQ(project->images.entries.size(), 2u);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(LibraryStatements, FontLoadRejectsAMissingFontWithItsMessage) {
  EXPECT_EQ(Parse("FONT_LOAD.2=\"small.fon\""), 0);
  ASSERT_NE(project->fonts.slots[1], nullptr);
  EXPECT_EQ(project->fonts.names, (std::vector<std::string>{"small.fon"}));
  // Unlike a missing image, a missing font is refused, and the notifier carries the message.
  EXPECT_EQ(Parse("FONT_LOAD.1=\"absent.fon\""), 1);
  EXPECT_EQ(notifier.messages, (std::vector<std::string>{"Не найден шрифт:   \"absent.fon\""}));
  EXPECT_EQ(Parse("FONT_LOAD.21=\"small.fon\""), 1);
  EXPECT_EQ(project->parser_message, "FONT_LOAD has 20 instances");
}

TEST_F(LibraryStatements, FontLoadBeyondTwentyFontsIsRefused) {
  // Unquoted names are accepted, and each load of the same file adds its own name. The 21st load
  // is refused even though it reuses instance 1, so the limit counts loaded fonts, not free slots.
  for (int n = 1; n <= 20; ++n) ASSERT_EQ(Parse("FONT_LOAD." + std::to_string(n) + "=small.fon"), 0) << n;
  EXPECT_EQ(Parse("FONT_LOAD.1=small.fon"), 1);
  EXPECT_EQ(project->fonts.names.size(), 20u);
  EXPECT_EQ(notifier.messages.size(), 1u);
}

}  // namespace
}  // namespace velk

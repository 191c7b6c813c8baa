/*
 * Tests that loading a font by its script name reads the file from the project folder, records the
 * name, adds the file's byte count to device memory and lists the file in the package list. Every
 * refusal leaves those untouched and writes one "Font not loaded" line. Each test starts from a
 * fixture whose project folder is a fresh temporary folder and whose package list has been reset,
 * so it already holds logo.png and scr.txt. Replace, the twenty-font limit, the size limit, names
 * outside the folder and clearing the project are covered as well.
 */
#include "assets/font_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "package/package_list.h"
#include "support/font_builder.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Names = std::vector<std::string>;

class FontAssets : public ::testing::Test {
 protected:
  // Points the project at the temporary folder, then resets the package list. Every expected
  // package list below begins with the two names this leaves.
  void SetUp() override {
    project->folder = folder.Path();
    ResetPackageList(*project);
  }
  // Builds font bytes from content (the sample font by default), writes them under name and
  // returns their count, which tests compare with FileSize and device_memory.
  size_t WriteFont(const std::string& name, const test::FontContent& content = test::SampleFont()) {
    const std::vector<uint8_t> bytes = test::BuildFont(content);
    folder.Write(name, bytes);
    return bytes.size();
  }

  test::TempFolder folder;
  std::unique_ptr<Project> project = std::make_unique<Project>();
};

TEST_F(FontAssets, LoadAddsTheNameTheSizeAndThePackageEntry) {
  const size_t size = WriteFont("Main.fon");
  // The name is quoted and differs in case from Main.fon on disk, yet it loads; the stored name is
  // the script's unquoted spelling.
  const auto font = LoadFontAsset(*project, "\"main.FON\"");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->FileSize(), size);
  // 5 is the number of ranges the sample font builds to.
  EXPECT_EQ(font->Ranges().size(), 5u);
  EXPECT_EQ(project->fonts.names, (Names{"main.FON"}));
  EXPECT_EQ(project->device_memory, size);
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", "main.FON"}));
  EXPECT_TRUE(project->log.Lines().empty());
}

struct FontRefusal {
  const char* what;
  std::vector<uint8_t> bytes;  // empty with `write` false: no file
  // False leaves bad.fon absent, so the load meets a missing file.
  bool write;
  // Text that must appear somewhere after the fixed log prefix.
  std::string reason;
};

// Lets gtest name each case by its what text instead of dumping the bytes.
void PrintTo(const FontRefusal& c, std::ostream* os) { *os << c.what; }

// Cutting the last three bytes leaves data that the header points to running past the end of the
// file.
std::vector<uint8_t> Truncated() {
  std::vector<uint8_t> bytes = test::BuildFont(test::SampleFont());
  bytes.resize(bytes.size() - 3);
  return bytes;
}

// Writes 1000 as a 32-bit value at byte offset 4, where the range count sits, so the range table
// claims more entries than the file holds.
std::vector<uint8_t> TooManyRanges() {
  std::vector<uint8_t> bytes = test::BuildFont(test::SampleFont());
  test::Put32(bytes, 4, 1000);
  return bytes;
}

class FontAssetRefusal : public FontAssets, public ::testing::WithParamInterface<FontRefusal> {};

// Refused like a missing font: nothing returned (so FONT_LOAD reports it),
// no entry, nothing counted or listed, and a log line with the reason.
TEST_P(FontAssetRefusal, MakesNoEntryAndLogsTheReason) {
  const FontRefusal& c = GetParam();
  if (c.write) folder.Write("bad.fon", c.bytes);
  EXPECT_FALSE(LoadFontAsset(*project, "\"bad.fon\"")) << c.what;
  EXPECT_TRUE(project->fonts.names.empty());
  EXPECT_EQ(project->device_memory, 0u);
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt"}));
  const std::vector<std::string> log = project->log.Lines();
  ASSERT_EQ(log.size(), 1u);
  // rfind from position 0 tests for a prefix: it returns 0 only when the line starts with the
  // text.
  EXPECT_EQ(log[0].rfind("Font not loaded: bad.fon: ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, FontAssetRefusal,
                         ::testing::Values(FontRefusal{"missing", {}, false, "cannot be opened"},
                                           FontRefusal{"empty", {}, true, "nothing could be read"},
                                           FontRefusal{"a header only", {4, 0, 16, 0}, true, "header"},
                                           FontRefusal{"truncated", Truncated(), true, "runs past the end"},
                                           FontRefusal{"range count too large", TooManyRanges(), true,
                                                       "ranges runs past"}));

class FontOutsideTheFolder : public FontAssets, public ::testing::WithParamInterface<std::string> {};

// As a font that cannot be loaded, though a sound font lies there: nothing
// opened, no entry, nothing listed, and the log line's reason. "ROOT/" stands
// for the absolute path of the folder that holds the project folder.
TEST_P(FontOutsideTheFolder, IsNeverOpenedAndRefusedAsAMissingFont) {
  // f.fon is a sound font beside the project folder, so only the name check can refuse it.
  WriteFont("fonts/f.fon");
  WriteFont("project/inside.fon");
  project->folder = folder.Path() + "project/";
  std::string name = GetParam();
  // Swaps the five characters "ROOT/" for the temporary folder's path, which ends in a slash as
  // the concatenation on 104 also needs.
  if (name.starts_with("ROOT/")) name.replace(0, 5, folder.Path());

  EXPECT_FALSE(LoadFontAsset(*project, "\"" + name + "\""));
  EXPECT_TRUE(project->fonts.names.empty());
  EXPECT_EQ(project->device_memory, 0u);
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt"}));
  EXPECT_EQ(project->log.Lines(), (Names{"Font not loaded: " + name + ": outside the project folder"}));

  // A good font is loaded first so entry 0 exists; the replace then fails only on the name, and
  // the entry keeps inside.fon.
  ASSERT_TRUE(LoadFontAsset(*project, "inside.fon"));
  EXPECT_FALSE(ReplaceFontAsset(*project, name, 0));
  EXPECT_EQ(project->fonts.names, (Names{"inside.fon"}));
}

INSTANTIATE_TEST_SUITE_P(Names, FontOutsideTheFolder,
                         ::testing::Values("../fonts/f.fon", "..\\fonts\\f.fon", "ROOT/fonts/f.fon",
                                           "fonts/../../fonts/f.fon"));

TEST_F(FontAssets, RefusesAFileTooLargeToBeAFont) {
  folder.Write("huge.fon", test::BuildFont(test::SampleFont()));
  std::filesystem::resize_file(folder.Path() + "huge.fon", kMaxFontFileBytes + 1);  // sparse: no disk needed
  EXPECT_FALSE(LoadFontAsset(*project, "huge.fon"));
  ASSERT_EQ(project->log.Size(), 1u);
  EXPECT_NE(project->log.Lines()[0].find("larger than 16 MiB"), std::string::npos) << project->log.Lines()[0];
}

TEST_F(FontAssets, RefusesTheTwentyFirstFont) {
  WriteFont("f.fon");
  // The same file loads repeatedly, and each load adds its own entry.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(LoadFontAsset(*project, "f.fon"));
  EXPECT_FALSE(LoadFontAsset(*project, "f.fon"));
  EXPECT_EQ(project->fonts.names.size(), 20u);
  // The two starting package names plus one per font.
  EXPECT_EQ(project->package.names.size(), 22u);
  ASSERT_EQ(project->log.Size(), 1u);
  EXPECT_EQ(project->log.Lines()[0], "Font not loaded: f.fon: the font library holds 20 fonts");
}

TEST_F(FontAssets, ReplaceTakesTheNameAndAddsTheNewSize) {
  const size_t first = WriteFont("a.fon");
  test::FontContent small;
  // A single range that holds only code 32, so the replacement shows up as a font with one range.
  small.ranges.push_back(test::RangeContent{32, 32, {test::SolidGlyph(1, 1, 3)}});
  const size_t second = WriteFont("b.fon", small);
  ASSERT_TRUE(LoadFontAsset(*project, "a.fon"));
  const auto font = ReplaceFontAsset(*project, "\"b.fon\"", 0);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Ranges().size(), 1u);
  EXPECT_EQ(project->fonts.names, (Names{"b.fon"}));
  EXPECT_EQ(project->device_memory, first + second);  // the replaced file's size is not taken off
  // The package list keeps a.fon after the replace.
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", "a.fon"}));
}

TEST_F(FontAssets, AFailedReplaceChangesNothing) {
  const size_t size = WriteFont("a.fon");
  // Two bytes, fewer than even the four-byte "header only" case refused above.
  folder.Write("bad.fon", std::vector<uint8_t>{4, 0});
  ASSERT_TRUE(LoadFontAsset(*project, "a.fon"));
  EXPECT_FALSE(ReplaceFontAsset(*project, "bad.fon", 0));
  EXPECT_FALSE(ReplaceFontAsset(*project, "a.fon", 1));  // no such entry
  EXPECT_EQ(project->fonts.names, (Names{"a.fon"}));
  EXPECT_EQ(project->device_memory, size);
  // One log line for each failed replace.
  EXPECT_EQ(project->log.Size(), 2u);
}

TEST_F(FontAssets, ClearProjectForgetsTheFontsAndTheirMemory) {
  WriteFont("a.fon");
  ASSERT_TRUE(LoadFontAsset(*project, "a.fon"));
  ClearProject(*project);
  EXPECT_TRUE(project->fonts.names.empty());
  EXPECT_EQ(project->device_memory, 0u);
}

}  // namespace
}  // namespace velk

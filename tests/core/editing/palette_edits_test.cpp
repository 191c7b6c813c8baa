/*
 * Tests palette editing. It covers packing colour channels into a word and back, AddColour and its
 * refusal when the palette is full, EditColour on one entry, and PutPaletteChange. Each change
 * records the index, the old and new words, and the count before and after. PutPaletteChange
 * applies a change forward with true and backward with false, so undo and redo replay the same
 * record.
 */
#include "editing/palette_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "script/writer.h"

namespace velk {
namespace {

// The first channel packs into bits 0–7 and the fourth into bits 24–31, so {0x12, 0x34, 0x56,
// 0x78} becomes 0x78563412.
struct WordCase {
  ColourChannels channels;
  uint32_t word;
};

class ColourWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(ColourWordTest, ChannelsMakeTheWordAndTheWordGivesThemBack) {
  EXPECT_EQ(ColourWord(GetParam().channels), GetParam().word);
  EXPECT_EQ(ColourChannelsOf(GetParam().word), GetParam().channels);
}

INSTANTIATE_TEST_SUITE_P(Words, ColourWordTest,
                         testing::Values(WordCase{{0, 0, 0, 255}, 0xFF000000u},  // a new colour
                                         WordCase{{255, 0, 0, 255}, 0xFF0000FFu},
                                         WordCase{{0, 255, 0, 255}, 0xFF00FF00u},
                                         WordCase{{0, 0, 255, 255}, 0xFFFF0000u},
                                         WordCase{{0x12, 0x34, 0x56, 0x78}, 0x78563412u},
                                         WordCase{{255, 255, 255, 0}, 0x00FFFFFFu},
                                         WordCase{{0, 0, 0, 0}, 0u}));

// The first count entries get opaque words whose low bits are their index. For example, entry 2 is
// 0xFF000002, which the same_word case relies on.
std::unique_ptr<Project> WithColours(uint32_t count) {
  auto project = std::make_unique<Project>();
  for (uint32_t i = 0; i < count; ++i) project->palette.colours[i] = 0xFF000000u | i;
  project->palette.count = count;
  return project;
}

TEST(AddColour, AFreshModelsFirstAddTakesEntryOneOverItsBuiltInColour) {
  auto project = std::make_unique<Project>();
  // A fresh project has count 0 but holds built-in words. Entry 0 is 0xFF0000FF, so the change
  // records that as its old word.
  const std::optional<PaletteChange> change = AddColour(*project, 0x80563412u);
  ASSERT_TRUE(change);
  EXPECT_EQ(*change, (PaletteChange{0, 0xFF0000FFu, 0x80563412u, 0, 1}));
  EXPECT_EQ(project->palette.count, 1u);
  EXPECT_EQ(project->palette.colours[0], 0x80563412u);
  EXPECT_EQ(project->palette.colours[1], 0xFF00FF00u);  // the next built-in colour untouched
  // The script writes it with red and blue exchanged.
  std::vector<std::string> lines;
  WriteScript(*project, lines);
  // The written statement numbers entries from 1 and swaps the low and third bytes. So 0x80563412
  // becomes 0x80123456.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "COLOR_PALETTE.1=0x80123456;"), lines.end());
}

TEST(AddColour, FillsThePaletteToItsLimitThenRefusesNamingIt) {
  auto project = WithColours(0);
  // Each of the kPaletteSize adds is accepted with no refusal reported first. The word added is
  // the index, so the last entry holds kPaletteSize - 1.
  for (uint32_t i = 0; i < kPaletteSize; ++i) {
    ASSERT_FALSE(AddColourRefusal(*project)) << i;
    ASSERT_TRUE(AddColour(*project, i)) << i;
  }
  EXPECT_EQ(project->palette.count, kPaletteSize);
  EXPECT_EQ(project->palette.colours[kPaletteSize - 1], kPaletteSize - 1);
  const Palette full = project->palette;
  const std::optional<std::string> refusal = AddColourRefusal(*project);
  ASSERT_TRUE(refusal);
  // The refusal message must mention 100, the size the full-palette edit case also uses.
  EXPECT_NE(refusal->find("100"), std::string::npos) << *refusal;
  // The refused add must leave the count and every word as they were.
  EXPECT_FALSE(AddColour(*project, 0xFFFFFFFFu));
  EXPECT_EQ(project->palette.count, full.count);
  EXPECT_EQ(project->palette.colours, full.colours);
}

struct EditCase {
  const char* name;
  uint32_t count;
  size_t index;
  uint32_t word;
  bool changed;
};

class EditColourTest : public testing::TestWithParam<EditCase> {};

// A change always keeps the count, so its before and after counts match.
TEST_P(EditColourTest, OverwritesOnlyADeclaredEntryThatChanges) {
  const EditCase& c = GetParam();
  auto project = WithColours(c.count);
  const Palette before = project->palette;
  const std::optional<PaletteChange> change = EditColour(*project, c.index, c.word);
  ASSERT_EQ(change.has_value(), c.changed);
  Palette expected = before;
  if (c.changed) {
    expected.colours[c.index] = c.word;
    EXPECT_EQ(*change, (PaletteChange{c.index, before.colours[c.index], c.word, c.count, c.count}));
  }
  EXPECT_EQ(project->palette.colours, expected.colours);
  EXPECT_EQ(project->palette.count, c.count);
}

// An index equal to the count, an empty palette, index 100 in a full palette, and an unchanged
// word all give no change and leave the palette alone.
INSTANTIATE_TEST_SUITE_P(
    Entries, EditColourTest,
    testing::Values(EditCase{"third", 5, 2, 0x7F00FF00u, true}, EditCase{"first", 1, 0, 0u, true},
                    EditCase{"last_of_a_full_palette", 100, 99, 0x12345678u, true},
                    EditCase{"same_word", 5, 2, 0xFF000002u, false},
                    EditCase{"past_the_count", 5, 5, 0x7F00FF00u, false},
                    EditCase{"empty_palette", 0, 0, 0x7F00FF00u, false},
                    EditCase{"past_the_table", 100, 100, 0x7F00FF00u, false}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(PutPaletteChange, GoesBackAndForthExactly) {
  auto project = std::make_unique<Project>();
  const Palette start = project->palette;
  const PaletteChange add = *AddColour(*project, 0x11223344u);
  const PaletteChange edit = *EditColour(*project, 0, 0x55667788u);
  const Palette end = project->palette;
  // Undoing in reverse order first puts the added word back into entry 0, then removes the add,
  // which restores the built-in word and count 0.
  PutPaletteChange(*project, edit, false);
  EXPECT_EQ(project->palette.colours[0], 0x11223344u);
  PutPaletteChange(*project, add, false);
  EXPECT_EQ(project->palette.colours, start.colours);
  EXPECT_EQ(project->palette.count, start.count);
  // Redoing in forward order reaches the end state exactly.
  PutPaletteChange(*project, add, true);
  PutPaletteChange(*project, edit, true);
  EXPECT_EQ(project->palette.colours, end.colours);
  EXPECT_EQ(project->palette.count, end.count);
}

}  // namespace
}  // namespace velk

// The colour library's edits on the undo stack: each one step, and a long
// random session of adds and edits (past the palette's limit) undone and
// redone whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/writer.h"

namespace velk {
namespace {

// The palette, entries past the count included (elements may draw with
// them), and the script the project writes.
struct Snapshot {
  Palette palette;
  std::vector<std::string> script;
};

Snapshot Take(const Project& project) {
  Snapshot snapshot{project.palette, {}};
  WriteScript(project, snapshot.script);
  return snapshot;
}

void ExpectSame(const Snapshot& seen, const Snapshot& expected) {
  EXPECT_EQ(seen.script, expected.script);
  EXPECT_EQ(seen.palette.count, expected.palette.count);
  EXPECT_EQ(seen.palette.colours, expected.palette.colours);
}

class PaletteUndoTest : public testing::Test {
 protected:
  std::unique_ptr<Project> project = std::make_unique<Project>();
  std::mutex model;
  EditorState state;
  EditDocument document{*project, model, state};
  QUndoStack& stack() { return document.undo_stack(); }
};

TEST_F(PaletteUndoTest, AnAddIsOneStepThatGivesBackTheBuiltInColour) {
  ASSERT_TRUE(document.AddColour(0x80563412u));
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(stack().undoText(), "Add colour");
  stack().undo();
  EXPECT_EQ(project->palette.count, 0u);
  EXPECT_EQ(project->palette.colours[0], 0xFF0000FFu);
  stack().redo();
  EXPECT_EQ(project->palette.count, 1u);
  EXPECT_EQ(project->palette.colours[0], 0x80563412u);
}

TEST_F(PaletteUndoTest, AnEditIsOneStepAndAnUnchangedWordNone) {
  document.AddColour(0xFF000001u);
  document.AddColour(0xFF000002u);
  ASSERT_TRUE(document.EditColour(1, 0x7F00FF00u));
  EXPECT_FALSE(document.EditColour(1, 0x7F00FF00u));
  EXPECT_FALSE(document.EditColour(2, 0x7F00FF00u));  // past the count
  EXPECT_EQ(stack().count(), 3);
  EXPECT_EQ(stack().undoText(), "Edit colour");
  stack().undo();
  EXPECT_EQ(project->palette.colours[1], 0xFF000002u);
  EXPECT_EQ(project->palette.count, 2u);
}

TEST_F(PaletteUndoTest, AFullPaletteRefusesWithoutAStep) {
  for (uint32_t i = 0; i < kPaletteSize; ++i) ASSERT_TRUE(document.AddColour(i));
  ASSERT_TRUE(document.AddColourRefusal());
  EXPECT_FALSE(document.AddColour(0xFFFFFFFFu));
  EXPECT_EQ(stack().count(), static_cast<int>(kPaletteSize));
}

TEST_F(PaletteUndoTest, TellsTheWindowAfterEveryChangeAndItsUndo) {
  int told = 0;
  QObject::connect(&document, &EditDocument::Changed, [&] { ++told; });
  document.AddColour(1);
  document.EditColour(0, 2);
  stack().undo();
  EXPECT_EQ(told, 3);
}

TEST(PaletteUndoSession, FiveHundredRandomColourEditsUndoToTheStartAndRedoToTheEnd) {
  constexpr uint32_t kSeed = 20240717;
  std::printf("random session seed %u\n", kSeed);
  auto project = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*project, std::string(VELK_DEMO) + "/scr.txt").code, 0);
  std::mutex model;
  EditorState state;
  EditDocument document(*project, model, state);
  document.Clear();
  const Snapshot start = Take(*project);

  std::mt19937 random(kSeed);
  const auto pick = [&](uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(random); };
  int refused = 0;
  for (int edit = 0; edit < 500; ++edit) {
    const uint32_t word = pick(4) == 0 ? pick(256) << 24 : static_cast<uint32_t>(random());
    const Palette palette = document.ColourPalette();
    if (pick(2) == 0) {
      if (!document.AddColour(word)) ++refused;
    } else {
      // Now and then an entry past the count, or the word it already holds.
      const size_t index = pick(palette.count + 2);
      document.EditColour(index, pick(8) == 0 && index < kPaletteSize ? palette.colours[index] : word);
    }
    // Now and then undo a few steps and go on from there, dropping what was undone.
    if (pick(20) == 0)
      for (uint32_t back = pick(4); back > 0 && document.undo_stack().canUndo(); --back) document.undo_stack().undo();
  }
  const Snapshot end = Take(*project);
  ASSERT_NE(end.script, start.script) << "the session edited nothing";
  EXPECT_GT(refused, 0) << "the session never reached the palette's limit";
  QUndoStack& stack = document.undo_stack();

  while (stack.canUndo()) stack.undo();
  ExpectSame(Take(*project), start);
  while (stack.canRedo()) stack.redo();
  ExpectSame(Take(*project), end);
}

}  // namespace
}  // namespace velk

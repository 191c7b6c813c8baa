// The image library's edits through the editor's document: each one undo
// step, and a long random session of imports, replacements and deletes (and
// element deletes that free images) on a copy of the demo project undone to
// the start and redone to the end, libraries, slots and script alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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
#include "support/png_writer.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// Everything an image edit may change: the script the project writes (the
// IMAGE_LOAD lines and the elements' numbers), each entry whole, the slots
// (the very device images the renderer draws), the package list and the
// device memory total.
struct LibrarySnapshot {
  std::vector<std::string> script;
  std::vector<std::string> names;
  std::vector<std::vector<uint8_t>> pixels;
  std::vector<const DeviceImage*> devices;
  std::vector<const DeviceImage*> slots;
  PackageList package;
  uint32_t memory = 0;
};

LibrarySnapshot Take(const Project& project) {
  LibrarySnapshot snapshot;
  WriteScript(project, snapshot.script);
  for (const ImageEntry& entry : project.images.entries) {
    snapshot.names.push_back(entry.file_name);
    snapshot.pixels.push_back(entry.picture.rgb);
    snapshot.pixels.push_back(entry.picture.alpha);
    snapshot.pixels.push_back(entry.preview.rgb);
    snapshot.devices.push_back(entry.device.get());
  }
  for (const auto& slot : project.images.slots) snapshot.slots.push_back(slot.get());
  snapshot.package = project.package;
  snapshot.memory = project.device_memory;
  return snapshot;
}

void ExpectSame(const LibrarySnapshot& seen, const LibrarySnapshot& expected) {
  EXPECT_EQ(seen.script, expected.script);
  EXPECT_EQ(seen.names, expected.names);
  EXPECT_TRUE(seen.pixels == expected.pixels);
  EXPECT_EQ(seen.devices, expected.devices);
  EXPECT_EQ(seen.slots, expected.slots);
  EXPECT_EQ(seen.package.names, expected.package.names);
  EXPECT_TRUE(seen.package.unloaded == expected.package.unloaded);
  EXPECT_EQ(seen.memory, expected.memory);
}

// The demo project in a folder of its own, with more pictures to import
// (and one that is no picture).
class ImageUndo : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& file : std::filesystem::directory_iterator(VELK_DEMO))
      std::filesystem::copy_file(file.path(), folder.path() / file.path().filename());
    for (int i = 0; i < 6; ++i) {
      const int side = 1 + i * 3;
      ASSERT_TRUE(test::WriteRgbaPng(folder.Path("extra" + std::to_string(i) + ".png"), side, side + 1,
                                     std::vector<uint32_t>(static_cast<size_t>(side * (side + 1)), 0x20406080u + i)));
    }
    folder.Write("broken.png", "no picture");
    ASSERT_EQ(OpenProject(*project, folder.Path("scr.txt")).code, 0);
    document.Clear();
  }

  test::TempFolder folder;
  std::unique_ptr<Project> project = std::make_unique<Project>();
  std::mutex model;
  EditorState state;
  EditDocument document{*project, model, state};
};

TEST_F(ImageUndo, EachEditIsOneStepAndARefusalNone) {
  const LibrarySnapshot start = Take(*project);
  ASSERT_EQ(document.ImportImage("extra1.png").result, ImageEditResult::kDone);
  ASSERT_EQ(document.ImportImage("broken.png").result, ImageEditResult::kNotLoaded);
  ASSERT_EQ(document.ImportImage("needle.png").result, ImageEditResult::kDuplicateName);
  const size_t last = project->images.entries.size() - 1;
  ASSERT_EQ(document.ReplaceImage(last, "extra2.png").result, ImageEditResult::kDone);
  ASSERT_EQ(document.DeleteImage(1).result, ImageEditResult::kInUse);  // the needle
  ASSERT_EQ(document.DeleteImage(last).result, ImageEditResult::kDone);
  EXPECT_EQ(document.undo_stack().count(), 3);
  EXPECT_EQ(project->images.entries.size(), start.names.size());
  while (document.undo_stack().canUndo()) document.undo_stack().undo();
  ExpectSame(Take(*project), start);
}

// Undoing a replacement gives the renderer back the very device image it
// drew before, in every slot that drew it.
TEST_F(ImageUndo, UndoingAReplacementPutsTheOldPictureBackInItsSlots) {
  const auto needle = project->images.slots[1];
  ASSERT_EQ(document.ReplaceImage(1, "extra3.png").result, ImageEditResult::kDone);
  EXPECT_NE(project->images.slots[1], needle);
  EXPECT_EQ(project->package.names[3], "extra3.png");
  document.undo_stack().undo();
  EXPECT_EQ(project->images.slots[1], needle);
  EXPECT_EQ(project->images.entries[1].file_name, "needle.png");
  EXPECT_EQ(project->package.names[3], "needle.png");
}

TEST_F(ImageUndo, FiveHundredRandomLibraryEditsUndoToTheStartAndRedoToTheEnd) {
  constexpr uint32_t kSeed = 20240721;
  std::printf("random session seed %u\n", kSeed);
  std::mt19937 random(kSeed);
  auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const std::vector<std::string> files = {"extra0.png", "extra1.png", "extra2.png", "extra3.png", "extra4.png",
                                          "extra5.png", "broken.png", "logo.png",   "thumb.png"};
  const LibrarySnapshot start = Take(*project);
  int done = 0;
  for (int edit = 0; edit < 500; ++edit) {
    const int images = static_cast<int>(project->images.entries.size());
    const std::string& file = files[static_cast<size_t>(pick(static_cast<int>(files.size())))];
    ImageEditOutcome outcome;
    switch (pick(4)) {
      case 0: outcome = document.ImportImage(file); break;
      case 1: outcome = document.ReplaceImage(static_cast<size_t>(pick(images + 1)), file); break;
      case 2: outcome = document.DeleteImage(static_cast<size_t>(pick(images + 1))); break;
      default:
        // Deleting elements frees images for the deletes above.
        document.ChoosePage(1 + pick(3));
        document.SelectRow(pick(static_cast<int>(state.rows.size()) + 1) - 1);
        document.DeleteSelected();
    }
    done += outcome.result == ImageEditResult::kDone;
  }
  ASSERT_GT(done, 20) << "the session changed the library too seldom";
  const LibrarySnapshot end = Take(*project);
  QUndoStack& stack = document.undo_stack();
  while (stack.canUndo()) stack.undo();
  ExpectSame(Take(*project), start);
  while (stack.canRedo()) stack.redo();
  ExpectSame(Take(*project), end);
}

}  // namespace
}  // namespace velk

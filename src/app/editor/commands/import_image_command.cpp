/*
 * Undoes and redoes an image import as one step. Put removes or re-appends the imported entry,
 * then PutImageLibrary restores that side's slots, package list and memory total, all under the
 * model lock. Announce runs after the lock is released.
 */
#include "editor/commands/import_image_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

ImportImageCommand::ImportImageCommand(EditDocument& document, ImageLibraryRecords records)
    : QUndoCommand("Import image"), document_(document), records_(std::move(records)) {}

void ImportImageCommand::undo() { Put(false); }

void ImportImageCommand::redo() {
  // QUndoStack::push calls redo at once, and std::exchange clears the flag so that only that first
  // call is skipped.
  if (std::exchange(done_, false)) return;
  Put(true);
}

void ImportImageCommand::Put(bool after) {
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    std::vector<ImageEntry>& entries = project.images.entries;
    // The imported entry is the last one on both sides of the step.
    if (!after && records_.index + 1 == entries.size()) entries.pop_back();
    if (after && records_.after && records_.index == entries.size()) entries.push_back(*records_.after);
    PutImageLibrary(project, records_, after);
  }
  document_.Announce();
}

}  // namespace velk

/*
 * Undo step for deleting an image. The entry is removed or put back, then the slots, package and
 * device memory are restored from the saved copies.
 */
#include "editor/commands/delete_image_command.h"

#include <utility>

#include "editing/image_library_edits.h"
#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

DeleteImageCommand::DeleteImageCommand(EditDocument& document, ImageLibraryRecords records)
    : QUndoCommand("Delete image"), document_(document), records_(std::move(records)) {}

void DeleteImageCommand::undo() { Put(false); }

void DeleteImageCommand::redo() {
  if (std::exchange(done_, false)) return;
  Put(true);
}

void DeleteImageCommand::Put(bool after) {
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    // Entry is reinserted only if one existed at the index when the records were taken.
    if (after) RemoveImageEntry(project, records_.index);
    else if (records_.before) InsertImageEntry(project, records_.index, *records_.before);
    // The entry list is changed first; the library's other state is written after it.
    PutImageLibrary(project, records_, after);
  }
  document_.Announce();
}

}  // namespace velk

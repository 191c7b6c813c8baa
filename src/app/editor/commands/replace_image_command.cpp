/*
 * Put writes the before or after image entry back at the recorded index, but only when that side
 * has an entry and the index is still inside the library. It then restores that side's slots,
 * package list and memory total.
 */
#include "editor/commands/replace_image_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

ReplaceImageCommand::ReplaceImageCommand(EditDocument& document, ImageLibraryRecords records)
    : QUndoCommand("Replace image"), document_(document), records_(std::move(records)) {}

void ReplaceImageCommand::undo() { Put(false); }

void ReplaceImageCommand::redo() {
  if (std::exchange(done_, false)) return;
  Put(true);
}

void ReplaceImageCommand::Put(bool after) {
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    const std::optional<ImageEntry>& entry = after ? records_.after : records_.before;
    if (entry && records_.index < project.images.entries.size()) project.images.entries[records_.index] = *entry;
    PutImageLibrary(project, records_, after);
  }
  document_.Announce();
}

}  // namespace velk

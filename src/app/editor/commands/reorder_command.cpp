/*
 * Redo applies the stored rotation through EditDocument::Rotate under the model lock, and undo
 * applies its Reversed form. The first redo after the push is skipped.
 */
#include "editor/commands/reorder_command.h"

#include <utility>

#include "editor/edit_document.h"

namespace velk {

ReorderCommand::ReorderCommand(EditDocument& document, int page, const Rotation& rotation)
    : QUndoCommand("Reorder"), document_(document), page_(page), rotation_(rotation) {}

void ReorderCommand::undo() { Rotate(Reversed(rotation_)); }

void ReorderCommand::redo() {
  if (std::exchange(done_, false)) return;
  Rotate(rotation_);
}

void ReorderCommand::Rotate(const Rotation& rotation) {
  {
    std::lock_guard lock(document_.model());
    document_.Rotate(page_, rotation);
  }
  document_.Announce();
}

}  // namespace velk

/*
 * Undo step for deleting a GROUP entry with its members. The saved PlacedElements carry each
 * record and the index it had.
 */
#include "editor/commands/delete_group_command.h"

#include <utility>

#include "editor/edit_document.h"

namespace velk {

DeleteGroupCommand::DeleteGroupCommand(EditDocument& document, int page, PlacedElements deleted)
    : QUndoCommand("Delete group"), document_(document), page_(page), deleted_(std::move(deleted)) {}

void DeleteGroupCommand::undo() {
  {
    std::lock_guard lock(document_.model());
    // The first placed element is revealed only when PutPlaced reports success.
    if (PutPlaced(document_.project(), page_, deleted_)) document_.Reveal(page_, deleted_.front().index);
  }
  document_.Announce();
}

void DeleteGroupCommand::redo() {
  if (std::exchange(done_, false)) return;
  {
    std::lock_guard lock(document_.model());
    // Redo deletes through the document using the same saved list.
    document_.DeletePlaced(page_, deleted_);
  }
  document_.Announce();
}

}  // namespace velk

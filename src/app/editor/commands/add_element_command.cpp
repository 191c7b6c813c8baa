/*
 * Undo step for an added element: undo deletes it at its index, and redo inserts the saved record
 * there again.
 */
#include "editor/commands/add_element_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

AddElementCommand::AddElementCommand(EditDocument& document, int page, size_t index, Struct_gr_element element)
    : QUndoCommand("Add"), document_(document), page_(page), index_(index), element_(std::move(element)) {}

void AddElementCommand::undo() {
  {
    std::lock_guard lock(document_.model());
    // Model lock is released before Announce, so the window is told without the lock held.
    document_.DeleteAt(page_, index_);
  }
  document_.Announce();
}

void AddElementCommand::redo() {
  // The first redo, run by the push, is skipped because the edit already happened. Later redos
  // insert the element.
  if (std::exchange(done_, false)) return;
  {
    std::lock_guard lock(document_.model());
    if (InsertElement(document_.project(), page_, index_, element_)) document_.Reveal(page_, index_);
  }
  document_.Announce();
}

}  // namespace velk

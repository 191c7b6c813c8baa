/*
 * Put moves the element with MoveElement, writes the stored record at its new index and reveals
 * it, all under the model lock. Redo goes from move_.from to move_.to with the after record, and
 * undo goes back the other way with the before record.
 */
#include "editor/commands/move_to_group_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

MoveToGroupCommand::MoveToGroupCommand(EditDocument& document, const QString& text, int page, GroupMove move,
                                       Struct_gr_element before, Struct_gr_element after)
    : QUndoCommand(text),
      document_(document),
      page_(page),
      move_(move),
      before_(std::move(before)),
      after_(std::move(after)) {}

void MoveToGroupCommand::undo() { Put(move_.to, move_.from, before_); }

void MoveToGroupCommand::redo() {
  if (std::exchange(done_, false)) return;
  Put(move_.from, move_.to, after_);
}

void MoveToGroupCommand::Put(size_t from, size_t to, const Struct_gr_element& record) {
  {
    std::lock_guard lock(document_.model());
    std::vector<Struct_gr_element>& elements = document_.project().Page(page_).elements;
    MoveElement(elements, from, to);
    // If the index is past the end after the move, the record is not written.
    if (to < elements.size()) elements[to] = record;
    document_.Reveal(page_, to);
  }
  document_.Announce();
}

}  // namespace velk

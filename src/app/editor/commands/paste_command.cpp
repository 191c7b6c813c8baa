/*
 * Redo puts the pasted elements back with PutPlaced and sets the group record to its after state.
 * Undo takes them out with TakePlaced and restores the record. Both reveal the first placed index
 * under the model lock and announce only after releasing it.
 */
#include "editor/commands/paste_command.h"

#include <utility>

#include "editor/edit_document.h"

namespace velk {

PasteCommand::PasteCommand(EditDocument& document, int page, PlacedElements placed,
                           std::optional<GroupRecordChange> group)
    : QUndoCommand("Paste"), document_(document), page_(page), placed_(std::move(placed)), group_(std::move(group)) {}

void PasteCommand::undo() {
  {
    std::lock_guard lock(document_.model());
    TakePlaced(document_.project(), page_, placed_);
    // Only a group paste carries a record change to restore.
    if (group_) PutGroupRecord(document_.project(), *group_, false);
    // The element the paste went before is back at the first place.
    document_.Reveal(page_, placed_.front().index);
  }
  document_.Announce();
}

void PasteCommand::redo() {
  if (std::exchange(done_, false)) return;
  {
    std::lock_guard lock(document_.model());
    PutPlaced(document_.project(), page_, placed_);
    if (group_) PutGroupRecord(document_.project(), *group_, true);
    document_.Reveal(page_, placed_.front().index);
  }
  document_.Announce();
}

}  // namespace velk

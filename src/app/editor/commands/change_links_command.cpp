/*
 * Undo step for a link pick: SwapInRecords writes the saved records back and selects the edited
 * element.
 */
#include "editor/commands/change_links_command.h"

#include <utility>

namespace velk {

ChangeLinksCommand::ChangeLinksCommand(EditDocument& document, ElementRecords records)
    : QUndoCommand("Change Links"), document_(document), records_(std::move(records)) {}

void ChangeLinksCommand::undo() { SwapInRecords(document_, records_, false); }

void ChangeLinksCommand::redo() {
  // Skipped once because the pick was already applied when the command was pushed.
  if (std::exchange(done_, false)) return;
  SwapInRecords(document_, records_, true);
}

}  // namespace velk

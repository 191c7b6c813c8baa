#include "editor/commands/change_colour_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

// Undo step for a palette change, labelled "Add colour" when the count grew and "Edit colour"
// otherwise.
ChangeColourCommand::ChangeColourCommand(EditDocument& document, const PaletteChange& change)
    : QUndoCommand(change.count_after > change.count_before ? "Add colour" : "Edit colour"),
      document_(document),
      change_(change) {}

void ChangeColourCommand::undo() { Put(false); }

void ChangeColourCommand::redo() {
  if (std::exchange(done_, false)) return;
  Put(true);
}

// `after` true writes the changed state (redo), and false writes the prior state (undo). Announce
// follows once the lock is released.
void ChangeColourCommand::Put(bool after) {
  {
    std::lock_guard lock(document_.model());
    PutPaletteChange(document_.project(), change_, after);
  }
  document_.Announce();
}

}  // namespace velk

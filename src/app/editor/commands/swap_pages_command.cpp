/*
 * Undo and redo both call SwapAgain, which swaps the two pages under the model lock and announces.
 * The first redo is skipped because the swap has already happened.
 */
#include "editor/commands/swap_pages_command.h"

#include <utility>

#include "editor/edit_document.h"

namespace velk {

SwapPagesCommand::SwapPagesCommand(EditDocument& document, int p, int q)
    : QUndoCommand("Swap pages"), document_(document), p_(p), q_(q) {}

void SwapPagesCommand::undo() { document_.SwapAgain(p_, q_); }

void SwapPagesCommand::redo() {
  if (std::exchange(done_, false)) return;
  document_.SwapAgain(p_, q_);
}

}  // namespace velk

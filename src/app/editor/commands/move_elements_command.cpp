/*
 * Undo and redo swap the recorded before or after element records into the page through
 * SwapInRecords, and the first redo after the push is skipped. Commands with the same non-zero
 * key, page and element indexes merge: the oldest keeps its before records and takes the newest
 * after records.
 */
#include "editor/commands/move_elements_command.h"

#include <utility>

namespace velk {
namespace {

constexpr int kMoveId = 1;

}  // namespace

MoveElementsCommand::MoveElementsCommand(EditDocument& document, ElementRecords records, int merge_key)
    : QUndoCommand("Move"), document_(document), records_(std::move(records)), merge_key_(merge_key) {}

void MoveElementsCommand::undo() { SwapInRecords(document_, records_, false); }

void MoveElementsCommand::redo() {
  if (std::exchange(done_, false)) return;
  SwapInRecords(document_, records_, true);
}

// An id of -1 tells QUndoStack never to merge, so a move made with key 0 stays a step of its own.
int MoveElementsCommand::id() const { return merge_key_ != 0 ? kMoveId : -1; }

bool MoveElementsCommand::mergeWith(const QUndoCommand* other) {
  // The cast relies on the stack offering only a command whose id() matched this one's, and this
  // class reports kMoveId only while its key is non-zero.
  const auto* next = static_cast<const MoveElementsCommand*>(other);
  if (next->merge_key_ != merge_key_ || next->records_.page != records_.page ||
      next->records_.indexes != records_.indexes)
    return false;
  records_.after = next->records_.after;
  // A nudge run that came back where it started is no step at all.
  setObsolete(records_.after == records_.before);
  return true;
}

}  // namespace velk

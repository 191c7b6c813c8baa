/*
 * Same swap as for link changes, with a caller-given label so that one class serves each record
 * edit.
 */
#include "editor/commands/change_records_command.h"

#include <utility>

namespace velk {

ChangeRecordsCommand::ChangeRecordsCommand(EditDocument& document, ElementRecords records, const QString& text)
    : QUndoCommand(text), document_(document), records_(std::move(records)) {}

void ChangeRecordsCommand::undo() { SwapInRecords(document_, records_, false); }

void ChangeRecordsCommand::redo() {
  // The first redo is skipped because the record is already changed.
  if (std::exchange(done_, false)) return;
  SwapInRecords(document_, records_, true);
}

}  // namespace velk

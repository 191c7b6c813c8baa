#pragma once

#include <QUndoCommand>

#include "editor/commands/element_records.h"

namespace velk {

class EditDocument;

// A move of the selected element, or of a selected group's members, by the
// mouse, the arrow keys, a typed X or Y or an offset (and the links the rows
// gave it on the way). Moves with the same non-zero merge key (one drag, one
// run of nudges) merge into one step.
class MoveElementsCommand : public QUndoCommand {
 public:
  MoveElementsCommand(EditDocument& document, ElementRecords records, int merge_key);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  EditDocument& document_;
  ElementRecords records_;
  int merge_key_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

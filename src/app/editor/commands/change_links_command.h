#pragma once

#include <QUndoCommand>

#include "editor/commands/element_records.h"

namespace velk {

class EditDocument;

// A pick in the Visible or Input row: the selected element's ENABLE or INPUT
// link and its ENABLE name as they were and became. One step each.
class ChangeLinksCommand : public QUndoCommand {
 public:
  ChangeLinksCommand(EditDocument& document, ElementRecords records);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  ElementRecords records_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

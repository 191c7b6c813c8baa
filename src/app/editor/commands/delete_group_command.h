#pragma once

#include <QUndoCommand>

#include "editing/placed_elements.h"

namespace velk {

class EditDocument;

// Delete on a GROUP entry answered Yes: the entry and every member of its
// group with the indexes they had, so that undo puts them all back and
// selects the entry. The group's record was never touched.
class DeleteGroupCommand : public QUndoCommand {
 public:
  DeleteGroupCommand(EditDocument& document, int page, PlacedElements deleted);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  int page_;
  PlacedElements deleted_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

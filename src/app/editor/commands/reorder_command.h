#pragma once

#include <QUndoCommand>

#include "editing/reorder.h"

namespace velk {

class EditDocument;

// Up or Down: the selected element, or a GROUP entry with its members,
// changed places on a page by a rotation; undo rotates back.
class ReorderCommand : public QUndoCommand {
 public:
  ReorderCommand(EditDocument& document, int page, const Rotation& rotation);

  void undo() override;
  void redo() override;

 private:
  void Rotate(const Rotation& rotation);

  EditDocument& document_;
  int page_;
  Rotation rotation_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

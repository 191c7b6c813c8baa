#pragma once

#include <QUndoCommand>
#include <cstddef>

#include "model/elements.h"

namespace velk {

class EditDocument;

// Delete of one element (not a GROUP entry): its record and position, so
// that undo puts it back exactly where it was and selects it.
class DeleteElementCommand : public QUndoCommand {
 public:
  DeleteElementCommand(EditDocument& document, int page, size_t index, Struct_gr_element element);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  int page_;
  size_t index_;
  Struct_gr_element element_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

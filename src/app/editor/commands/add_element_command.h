#pragma once

#include <QUndoCommand>
#include <cstddef>

#include "model/elements.h"

namespace velk {

class EditDocument;

// An element added from the Add menu or a tool button: the new record and
// its index, so that undo takes it off the page and redo puts it back there.
class AddElementCommand : public QUndoCommand {
 public:
  AddElementCommand(EditDocument& document, int page, size_t index, Struct_gr_element element);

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

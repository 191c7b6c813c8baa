#pragma once

#include <QString>
#include <QUndoCommand>

#include "editing/groups.h"
#include "model/elements.h"

namespace velk {

class EditDocument;

// A join or a leave: the element went from one index of its page to another
// and into a group or out of one; its record as it was and as it became.
class MoveToGroupCommand : public QUndoCommand {
 public:
  MoveToGroupCommand(EditDocument& document, const QString& text, int page, GroupMove move,
                     Struct_gr_element before, Struct_gr_element after);

  void undo() override;
  void redo() override;

 private:
  void Put(size_t from, size_t to, const Struct_gr_element& record);

  EditDocument& document_;
  int page_;
  GroupMove move_;
  Struct_gr_element before_;
  Struct_gr_element after_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

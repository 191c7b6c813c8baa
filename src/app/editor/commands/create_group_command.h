#pragma once

#include <QUndoCommand>
#include <cstddef>

#include "editor/commands/group_record_change.h"
#include "model/elements.h"

namespace velk {

class EditDocument;

// Create to group: the new GROUP entry at `index`, the element it was made
// from right after it (as it was and as it became a member) and the new
// group's record with the next group number.
class CreateGroupCommand : public QUndoCommand {
 public:
  CreateGroupCommand(EditDocument& document, int page, size_t index, Struct_gr_element entry,
                     Struct_gr_element member_before, Struct_gr_element member_after, GroupRecordChange group);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  int page_;
  size_t index_;
  Struct_gr_element entry_;
  Struct_gr_element member_before_;
  Struct_gr_element member_after_;
  GroupRecordChange group_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

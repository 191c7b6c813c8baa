#pragma once

#include <QUndoCommand>
#include <optional>

#include "editing/placed_elements.h"
#include "editor/commands/group_record_change.h"

namespace velk {

class EditDocument;

// A paste: the elements it put on the page with their indexes and, for a
// group, the new group's record with the next group number.
class PasteCommand : public QUndoCommand {
 public:
  PasteCommand(EditDocument& document, int page, PlacedElements placed, std::optional<GroupRecordChange> group);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  int page_;
  PlacedElements placed_;
  std::optional<GroupRecordChange> group_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

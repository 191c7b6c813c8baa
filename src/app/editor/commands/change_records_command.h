#pragma once

#include <QString>
#include <QUndoCommand>

#include "editor/commands/element_records.h"

namespace velk {

class EditDocument;

// An edit of one element's own record as it was and became: a pick in the
// Visible or Input row (its ENABLE or INPUT link and ENABLE name), or an
// element dialog closed with Ok (its parameter record and comment). One step
// each.
class ChangeRecordsCommand : public QUndoCommand {
 public:
  ChangeRecordsCommand(EditDocument& document, ElementRecords records, const QString& text);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  ElementRecords records_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

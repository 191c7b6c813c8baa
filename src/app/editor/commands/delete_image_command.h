#pragma once

#include <QUndoCommand>

#include "editor/commands/image_library_records.h"

namespace velk {

class EditDocument;

// Delete of an unused image: the entry, the slots as they were, the package
// list; undo puts the entry back and raises the references the delete
// lowered. One step.
class DeleteImageCommand : public QUndoCommand {
 public:
  DeleteImageCommand(EditDocument& document, ImageLibraryRecords records);

  void undo() override;
  void redo() override;

 private:
  void Put(bool after);

  EditDocument& document_;
  ImageLibraryRecords records_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

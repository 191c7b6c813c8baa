#pragma once

#include <QUndoCommand>

#include "editor/commands/image_library_records.h"

namespace velk {

class EditDocument;

// Import of an image: the entry appended at `index`, its slot, its package
// name and its device memory. One step.
class ImportImageCommand : public QUndoCommand {
 public:
  ImportImageCommand(EditDocument& document, ImageLibraryRecords records);

  void undo() override;
  void redo() override;

 private:
  void Put(bool after);

  EditDocument& document_;
  ImageLibraryRecords records_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

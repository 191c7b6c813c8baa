#pragma once

#include <QUndoCommand>

#include "editor/commands/image_library_records.h"

namespace velk {

class EditDocument;

// Replac... of an image: the entry as it was and became (the replaced picture
// is kept here), the slots that drew it, the package name. One step.
class ReplaceImageCommand : public QUndoCommand {
 public:
  ReplaceImageCommand(EditDocument& document, ImageLibraryRecords records);

  void undo() override;
  void redo() override;

 private:
  void Put(bool after);

  EditDocument& document_;
  ImageLibraryRecords records_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

#pragma once

#include <QString>
#include <QUndoCommand>

#include "editing/font_library_edits.h"

namespace velk {

class EditDocument;

// Add, replace or remove of a font: the library before and after (a replaced
// or removed font stays alive in it) and the references the change lowered.
class FontEditCommand : public QUndoCommand {
 public:
  FontEditCommand(EditDocument& document, FontEdit edit, const QString& text);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  FontEdit edit_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

#pragma once

#include <QUndoCommand>

#include "editing/palette_edits.h"

namespace velk {

class EditDocument;

// A colour added to the palette or put over one of its entries: the entry
// and the count as they were and became.
class ChangeColourCommand : public QUndoCommand {
 public:
  ChangeColourCommand(EditDocument& document, const PaletteChange& change);

  void undo() override;
  void redo() override;

 private:
  void Put(bool after);

  EditDocument& document_;
  PaletteChange change_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

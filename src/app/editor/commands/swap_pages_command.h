#pragma once

#include <QUndoCommand>

namespace velk {

class EditDocument;

// Two pages swapped, their group records with them. Swapping them again
// puts everything back, so undo and redo are the same swap.
class SwapPagesCommand : public QUndoCommand {
 public:
  SwapPagesCommand(EditDocument& document, int p, int q);

  void undo() override;
  void redo() override;

 private:
  EditDocument& document_;
  int p_;
  int q_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk

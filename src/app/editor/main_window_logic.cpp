// The main window's side of the logic editor: the window made once, shown by
// the Logic entry of the menu bar (and Ctrl+L), and the logic text it holds
// handed to the project whenever the script is written or compared.
#include <QAction>

#include "editor/main_window.h"
#include "logic/logic_edit_window.h"

namespace velk {

void TForm1::BuildLogicEditor() {
  logic_edit_ = new TfLogicEdit(*document_, options_.logic_edit, this);
  connect(logic_action_, &QAction::triggered, this, &TForm1::ShowLogicEditor);
}

void TForm1::ShowLogicEditor() {
  if (editing_lock_) return;
  logic_edit_->show();
  logic_edit_->raise();
  logic_edit_->activateWindow();
}

void TForm1::StoreLogicText() { logic_edit_->StoreText(); }

}  // namespace velk

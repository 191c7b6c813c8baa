/*
 * Undo step for a font add, replace or remove. UndoFontEdit and RedoFontEdit apply the saved
 * FontEdit to the project under the model lock.
 */
#include "editor/commands/font_edit_command.h"

#include <utility>

#include "editor/edit_document.h"

namespace velk {

FontEditCommand::FontEditCommand(EditDocument& document, FontEdit edit, const QString& text)
    : QUndoCommand(text), document_(document), edit_(std::move(edit)) {}

void FontEditCommand::undo() {
  {
    std::lock_guard lock(document_.model());
    UndoFontEdit(document_.project(), edit_);
  }
  document_.Announce();
}

void FontEditCommand::redo() {
  // The first redo is skipped because the font edit was already applied before the push.
  if (std::exchange(done_, false)) return;
  {
    std::lock_guard lock(document_.model());
    RedoFontEdit(document_.project(), edit_);
  }
  document_.Announce();
}

}  // namespace velk

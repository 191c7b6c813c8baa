#include "logic/logic_text_access.h"

#include "editing/logic_text.h"
#include "logic/logic_code_editor.h"

namespace velk {

LogicTextAccess LogicEditorText(LogicCodeEditor& editor) {
  return {[&editor] { return SplitLogicText(editor.Bytes()); },
          [&editor](const std::vector<std::string>& lines) {
            const std::string text = JoinLogicText(lines);
            if (text == editor.Bytes()) return;  // an Ok that changed nothing is no step to undo
            // One target over the whole text, replaced within one undo action:
            // Undo gives the text back as it was before Ok.
            editor.SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
            editor.SendScintilla(QsciScintilla::SCI_SETTARGETSTART, 0UL);
            editor.SendScintilla(QsciScintilla::SCI_SETTARGETEND,
                                 static_cast<unsigned long>(editor.SendScintilla(QsciScintilla::SCI_GETLENGTH)));
            editor.SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                                 text.data());
            editor.SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
          }};
}

}  // namespace velk

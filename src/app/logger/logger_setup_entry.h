#pragma once

#include "logger/logic_text_access.h"

class QAction;
class QWidget;

namespace velk {

class EditDocument;
class LogicCodeEditor;

// The logic editor's text as the logger window reaches it: its lines, and
// the whole text replaced by new lines as one undo step of the editor.
LogicTextAccess LogicEditorText(LogicCodeEditor& editor);

// Enables the logic editor's "Logger Setup" entry: it opens the logger
// window, made here once as a child of `window`, modally over the editor's
// text.
void ConnectLoggerSetup(QAction& entry, EditDocument& document, LogicCodeEditor& editor, QWidget& window);

}  // namespace velk

#pragma once

class QAction;
class QWidget;

namespace velk {

class EditDocument;
class LogicCodeEditor;

// Enables the logic editor's "Logger Setup" entry: it opens the logger
// window, made here once as a child of `window`, modally over the editor's
// text.
void ConnectLoggerSetup(QAction& entry, EditDocument& document, LogicCodeEditor& editor, QWidget& window);

}  // namespace velk

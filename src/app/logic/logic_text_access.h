#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velk {

class LogicCodeEditor;

// How the CAN channel lists and the logger window reach the logic editor's
// text: its current lines, and the text replaced by new lines as one undo step
// of the editor's text. The logic editor gives both; tests give their own.
struct LogicTextAccess {
  std::function<std::vector<std::string>()> lines;
  std::function<void(const std::vector<std::string>& lines)> replace;
};

// The access to `editor`'s own text.
LogicTextAccess LogicEditorText(LogicCodeEditor& editor);

}  // namespace velk

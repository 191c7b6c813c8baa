#pragma once

#include "logic/qscintilla.h"

#include <QHash>
#include <string>
#include <string_view>

class QKeyEvent;
class QMouseEvent;

namespace velk {

// The logic editor's code editor: the text as the script's bytes (NUL bytes
// and invalid UTF-8 kept), Tab swallowed, Ctrl+Space for the completion list,
// Ctrl+Tab and Ctrl+Shift+Tab to leave for the snippet lists, and the key-ups
// and mouse-ups the window acts on.
class LogicCodeEditor : public QsciScintilla {
  Q_OBJECT

 public:
  explicit LogicCodeEditor(QWidget* parent = nullptr);

  // The whole text, valid until the next change.
  std::string_view Bytes() const;
  // Replaces the text; nothing to undo afterwards.
  void SetBytes(std::string_view text);
  // The bytes of `line` without its line end, and the caret's byte in its line.
  std::string_view LineBytes(int line) const;
  int CaretLine() const;
  size_t CaretColumn() const;
  // Puts the caret at the start of `line` and shows the line.
  void PutCaretAtLine(int line);
  // Inserts `text` and a line end before `line`, the caret at the end of the new line.
  void InsertLineBefore(int line, std::string_view text);
  // Inserts `text` at the caret in place of the selection.
  void InsertAtCaret(std::string_view text);

 Q_SIGNALS:
  // A key was released (auto-repeats left out), after the editor handled its
  // press; `modifiers` are those it was pressed with, so that Ctrl+F is Ctrl+F
  // however the two keys are let go.
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void MouseUp();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QHash<int, Qt::KeyboardModifiers> pressed_;  // keys held down, with their modifiers
};

}  // namespace velk

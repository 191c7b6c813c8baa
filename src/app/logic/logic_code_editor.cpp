/*
 * Wraps the Scintilla control so the logic editor can read and change its text as raw bytes and
 * react to key and mouse releases. Reads use Scintilla messages for positions and the document's
 * character pointer; writes go through ADDTEXT, INSERTTEXT and REPLACESEL. A key press records its
 * modifiers in pressed_ until the matching release, which emits KeyUp with those modifiers.
 */
#include "logic/logic_code_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velk {
namespace {

// Sends `message` with one numeric argument and returns Scintilla's result, a position or a line
// number depending on the message.
long Position(const QsciScintilla& editor, unsigned int message, long argument = 0) {
  return editor.SendScintilla(message, static_cast<unsigned long>(argument));
}

}  // namespace

LogicCodeEditor::LogicCodeEditor(QWidget* parent) : QsciScintilla(parent) {
  // With UTF-8 and LF line ends, positions are byte offsets and each new line end is a single
  // byte.
  setUtf8(true);
  setEolMode(EolUnix);
}

std::string_view LogicCodeEditor::Bytes() const {
  // CHARACTERPOINTER returns the address of Scintilla's own contiguous buffer, not a copy of it.
  const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  const long length = SendScintilla(SCI_GETLENGTH);
  return text ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

void LogicCodeEditor::SetBytes(std::string_view text) {
  SendScintilla(SCI_CLEARALL);
  // ADDTEXT takes a length: NUL bytes are text like any other.
  SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.data());
  // Resetting the save point as well makes the loaded text count as unmodified.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  setCursorPosition(0, 0);
}

std::string_view LogicCodeEditor::LineBytes(int line) const {
  const long start = Position(*this, SCI_POSITIONFROMLINE, line);
  const long end = Position(*this, SCI_GETLINEENDPOSITION, line);
  // A line beyond the text gives -1 or an inverted range; returning an empty view avoids a substr
  // outside the text.
  if (start < 0 || end < start) return {};
  return Bytes().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

int LogicCodeEditor::CaretLine() const {
  return static_cast<int>(Position(*this, SCI_LINEFROMPOSITION, Position(*this, SCI_GETCURRENTPOS)));
}

size_t LogicCodeEditor::CaretColumn() const {
  const long caret = Position(*this, SCI_GETCURRENTPOS);
  // The column is a byte count from the line start: a caret at byte 27 on a line starting at byte
  // 20 gives 7.
  return static_cast<size_t>(caret - Position(*this, SCI_POSITIONFROMLINE, CaretLine()));
}

void LogicCodeEditor::PutCaretAtLine(int line) {
  const long position = Position(*this, SCI_POSITIONFROMLINE, line);
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
  ensureLineVisible(line);
}

void LogicCodeEditor::InsertLineBefore(int line, std::string_view text) {
  const long at = Position(*this, SCI_POSITIONFROMLINE, line);
  const std::string inserted = std::string(text) + "\n";
  SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(at), inserted.c_str());
  // The caret lands after `text` and before the added line end; inserting 5 bytes at position 100
  // leaves it at 105.
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at + static_cast<long>(text.size())));
}

void LogicCodeEditor::InsertAtCaret(std::string_view text) {
  const std::string inserted(text);
  // Copied into a std::string to get the NUL terminator that REPLACESEL reads up to.
  SendScintilla(SCI_REPLACESEL, inserted.c_str());
}

void LogicCodeEditor::keyPressEvent(QKeyEvent* event) {
  // Auto-repeats are skipped so they never overwrite the modifiers recorded at the first press.
  if (!event->isAutoRepeat()) pressed_.insert(event->key(), event->modifiers());
  // Shift is masked out here, so Ctrl+Shift+Tab still counts as Ctrl alone.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && modifiers == Qt::ControlModifier) {
    // Focus moves forward only for plain Ctrl+Tab; Ctrl+Shift+Tab or Backtab moves it back.
    QWidget::focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier) && event->key() == Qt::Key_Tab);
    return;
  }
  if (tab) return;  // swallowed: the logic text has no tabs of its own making
  if (event->key() == Qt::Key_Space && modifiers == Qt::ControlModifier) {
    autoCompleteFromAPIs();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void LogicCodeEditor::keyReleaseEvent(QKeyEvent* event) {
  QsciScintilla::keyReleaseEvent(event);
  if (event->isAutoRepeat()) return;
  // take removes the key's entry; a release with no recorded press gives empty modifiers.
  Q_EMIT KeyUp(event->key(), pressed_.take(event->key()));
}

void LogicCodeEditor::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  // Emitted after Scintilla has handled the release, so the handler sees the caret where the click
  // left it.
  Q_EMIT MouseUp();
}

}  // namespace velk

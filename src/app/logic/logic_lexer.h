#pragma once

#include "logic/qscintilla.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editing/logic_colouring.h"

namespace velk {

// The logic editor's colouring: the core's scanning rule over the lines the
// editor asks for, and the five word lists. A changed highlight word
// restyles only the lines of the view that hold the old or the new word;
// lines below the view are styled afresh as they are shown, lines above it
// when they are scrolled to, since a style changed above the view makes the
// editor paint all it shows. Changed word lists restyle the view, and the
// rest as it is shown.
class LogicLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit LogicLexer(QObject* parent = nullptr);

  const char* language() const override { return "VelkLogic"; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QColor defaultPaper(int style) const override;
  QFont defaultFont(int style) const override;
  const char* wordCharacters() const override;
  void styleText(int start, int end) override;
  void setEditor(QsciScintilla* editor) override;

  // The five lists emptied and filled again, as the window does each time it
  // is shown: no highlight, the table's names, `user_names`.
  void Refill(const std::vector<std::string>& user_names);
  // The user-name list after a Build.
  void SetUserNames(const std::vector<std::string>& user_names);
  // The word at the caret as the highlight's only keyword.
  void SetHighlight(std::string_view word);
  const LogicWordLists& words() const { return words_; }

 private:
  // Styles the whole lines from `start` (a line start) to `end`.
  void StyleLines(std::string_view text, size_t start, size_t end);
  // Every line is styled again: the view now, the rest as it is shown.
  void RestyleAll();
  // After a scroll: the lines of the view above stale_end_ styled again.
  void ViewMoved();
  // Where the view's first line starts, and the line after its last.
  size_t ViewTop() const;
  size_t ViewBottom() const;

  LogicWordLists words_;
  std::vector<uint8_t> styles_;
  size_t stale_end_ = 0;  // lines before it may still show an earlier highlight
};

}  // namespace velk

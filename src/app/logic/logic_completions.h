#pragma once

#include "logic/qscintilla.h"

namespace velk {

// The code editor's auto-completion list: the core's words that begin with
// what stands before the caret. No call tips.
class LogicCompletions : public QsciAbstractAPIs {
  Q_OBJECT

 public:
  explicit LogicCompletions(QsciLexer* lexer) : QsciAbstractAPIs(lexer) {}

  void updateAutoCompletionList(const QStringList& context, QStringList& list) override;
  QStringList callTips(const QStringList&, int, QsciScintilla::CallTipsStyle, QList<int>&) override { return {}; }
};

}  // namespace velk

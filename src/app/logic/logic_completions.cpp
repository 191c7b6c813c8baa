/*
 * Answers Scintilla's completion request with the core's matches for the last context word, passed
 * to it as UTF-8 bytes; an empty context gives an empty prefix.
 */
#include "logic/logic_completions.h"

#include "editing/logic_words.h"

namespace velk {

void LogicCompletions::updateAutoCompletionList(const QStringList& context, QStringList& list) {
  const QByteArray prefix = context.isEmpty() ? QByteArray() : context.last().toUtf8();
  for (const std::string& word : CompletionsFor(std::string_view(prefix.constData(), static_cast<size_t>(prefix.size()))))
    list.append(QString::fromStdString(word));
}

}  // namespace velk

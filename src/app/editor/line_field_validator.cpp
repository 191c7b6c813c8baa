/*
 * Turns a line field's text into what FitLine allows within limit_ UTF-8 bytes for kind_. Both the
 * text and the cursor are converted to UTF-8 bytes, fitted, and converted back.
 */
#include "editor/line_field_validator.h"

#include <string_view>

#include "editing/field_rules.h"

namespace velk {

QValidator::State LineFieldValidator::validate(QString& input, int& pos) const {
  const QByteArray bytes = input.toUtf8();
  // The cursor becomes a byte offset: "é|" has pos 1 but cursor 2.
  const size_t cursor = static_cast<size_t>(input.left(pos).toUtf8().size());
  const FittedLine fitted =
      FitLine(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), cursor, limit_, kind_);
  // The input and the cursor are rewritten only when the fitted byte length differs from what was
  // typed.
  if (fitted.text.size() != static_cast<size_t>(bytes.size())) {
    input = QString::fromUtf8(fitted.text.data(), static_cast<qsizetype>(fitted.text.size()));
    // The fitted byte cursor is turned back into UTF-16 units by decoding the text before it.
    pos = static_cast<int>(QString::fromUtf8(fitted.text.data(), static_cast<qsizetype>(fitted.cursor)).size());
  }
  // Nothing is ever rejected: every input is fitted instead.
  return Acceptable;
}

}  // namespace velk

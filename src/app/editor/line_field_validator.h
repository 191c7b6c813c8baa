#pragma once

#include <QValidator>
#include <cstddef>

namespace velk {

// The Name and Text fields of the element dialogs hold one script line's
// part within a number of UTF-8 bytes: typed or pasted line breaks and NUL
// bytes are dropped, and what was just typed or pasted is cut, at whole
// characters, to what still fits (FitLine).
class LineFieldValidator : public QValidator {
  Q_OBJECT

 public:
  LineFieldValidator(size_t limit, QObject* parent) : QValidator(parent), limit_(limit) {}

  State validate(QString& input, int& pos) const override;

 private:
  size_t limit_;
};

}  // namespace velk

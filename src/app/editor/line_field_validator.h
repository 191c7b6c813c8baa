#pragma once

#include <QValidator>
#include <cstddef>

#include "editing/field_rules.h"

namespace velk {

// The Name and Text fields of the element dialogs hold one script line's
// part within a number of UTF-8 bytes: typed or pasted line breaks and NUL
// bytes are dropped (in TEXT also what would break its quotes), and what was
// just typed or pasted is cut, at whole characters, to what still fits
// (FitLine). The image choice's Name field is one too.
class LineFieldValidator : public QValidator {
  Q_OBJECT

 public:
  LineFieldValidator(size_t limit, LineKind kind, QObject* parent)
      : QValidator(parent), limit_(limit), kind_(kind) {}

  State validate(QString& input, int& pos) const override;

 private:
  size_t limit_;
  LineKind kind_;
};

}  // namespace velk

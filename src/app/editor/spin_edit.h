#pragma once

#include <QAbstractSpinBox>

#include "editing/field_rules.h"

namespace velk {

// A spin edit of the element dialogs: a text that its NumberRule reads. What
// the rule refuses is never typed or pasted (a number beyond the field's type
// never shows); the arrows step the number within the rule's range. It holds
// no value of its own: the dialog reads every change of the text. A minus key
// that has a rule in the field types nothing and reports its release.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  SpinEdit(NumberRule rule, MinusKeys minus, QWidget* parent = nullptr);

  void SetText(const QString& text);

 Q_SIGNALS:
  void TextChanged(const QString& text);
  void MinusReleased(MinusKey key);

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The minus key of the event when it has a rule in this field.
  std::optional<MinusKey> RuledMinus(const QKeyEvent& event) const;

  NumberRule rule_;
  MinusKeys minus_;
};

}  // namespace velk

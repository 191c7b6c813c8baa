/*
 * Implements a text-only spin box in which a NumberRule decides typing, pasting and arrow steps,
 * and whose minus keys can be reserved for a separate action. Every text change, whether typed,
 * stepped or set, leaves through the TextChanged signal.
 */
#include "editor/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velk {

SpinEdit::SpinEdit(NumberRule rule, MinusKeys minus, QWidget* parent)
    : QAbstractSpinBox(parent), rule_(rule), minus_(minus) {
  connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::TextChanged);
}

void SpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
  switch (CheckNumberText(rule_, input.toStdString())) {
    case NumberText::kNumber: return QValidator::Acceptable;
    // Intermediate lets text that is not yet a number stay while it is being typed.
    case NumberText::kUnfinished: return QValidator::Intermediate;
    case NumberText::kRefused: return QValidator::Invalid;
  }
  return QValidator::Invalid;
}

void SpinEdit::stepBy(int steps) {
  lineEdit()->setText(QString::fromStdString(StepNumberText(rule_, text().toStdString(), steps)));
}

// Both arrows stay enabled; StepNumberText decides what a step produces within the rule.
QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

std::optional<MinusKey> SpinEdit::RuledMinus(const QKeyEvent& event) const {
  if (event.key() != Qt::Key_Minus) return std::nullopt;
  // The keypad modifier tells the keypad minus from the main-row minus, since the field may rule
  // only one of them.
  const MinusKey key = event.modifiers() & Qt::KeypadModifier ? MinusKey::kKeypad : MinusKey::kMain;
  if (!MinusKeyActs(minus_, key)) return std::nullopt;
  return key;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  // The release acts; the press must not type a "-" that the release would undo.
  if (RuledMinus(*event)) return event->accept();
  QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::keyReleaseEvent(QKeyEvent* event) {
  const std::optional<MinusKey> key = RuledMinus(*event);
  if (!key) return QAbstractSpinBox::keyReleaseEvent(event);
  event->accept();
  // A held key acts once, when it is let go, not on every repeat.
  if (!event->isAutoRepeat()) Q_EMIT MinusReleased(*key);
}

}  // namespace velk

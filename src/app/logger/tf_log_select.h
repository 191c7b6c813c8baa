#pragma once

#include <QDialog>
#include <QPoint>

#include "model/link.h"

namespace velk {

class EditDocument;
class SourcePickerBoxes;

// TfLogSelect, the borderless pop-up that picks one logger item's input: a
// name list (the @names bound to a value, then every family of the table of
// input references) with its instance list, "Ok" and "Close". Each choice
// is resolved at once, among the digital sources first, and kept.
class TfLogSelect : public QDialog {
  Q_OBJECT

 public:
  explicit TfLogSelect(EditDocument& document, QWidget* parent = nullptr);

  // Shows `current` chosen (its @name, else its reference text) and puts the
  // pop-up's top-left at `at`, kept on screen. Does not block or show.
  void Open(Link current, QPoint at);
  // Open, then exec(): the kept input on "Ok", `current` on "Close", Escape
  // or any other way of closing.
  Link Choose(Link current, QPoint at);

  Link kept() const { return kept_; }
  SourcePickerBoxes& boxes() { return *boxes_; }

 private:
  void Keep();

  EditDocument& document_;
  SourcePickerBoxes* boxes_;
  Link kept_;
};

}  // namespace velk

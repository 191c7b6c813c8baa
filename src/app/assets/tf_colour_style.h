#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velk {

class EditDocument;
class TfColourEdit;

// The colour list ("ColourStyle"): one row "Color n" with its swatch per
// palette entry. "Add..." and "Edit..." open the colour editor modally and
// apply its Ok through the document, one undo step each; "Remove" stays
// disabled, since elements refer to colours by number. Escape closes it.
class TfColourStyle : public QDialog {
  Q_OBJECT

 public:
  TfColourStyle(EditDocument& document, QWidget* parent = nullptr);

  // Shows the window modally; 0 when it is closed.
  int Run() { return exec(); }

  // "Add...": a full palette is refused with a message; otherwise the editor
  // in "Add new colour", its Ok appended, and the list rebuilt with its last
  // row selected.
  void Add();
  // "Edit...": with a row selected, the editor in "Edit colour" on its
  // colour, its Ok put over the entry, the list repainted.
  void Edit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // One row per palette entry, from 1 to the count; the selected row kept
  // when it is still there.
  void Fill();

  EditDocument& document_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* edit_;
  TfColourEdit* editor_;
};

}  // namespace velk

#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editing/element_forms.h"

class QLabel;

namespace velk {

// What the dialogs list, copied under the model lock when a dialog opens.
struct DialogLibraries {
  std::vector<uint32_t> colours;        // the palette's words (Palette::colours[0..count))
  std::vector<std::string> font_names;  // the font library's names, in library order
};

struct ElementDialogHooks {
  std::function<DialogLibraries()> libraries;
  // The image choice for "Select Img" / "Select Picto" / "Select": returns the
  // chosen 0-based index, or -1 for none.
  // `name` is what the choice's Name field shows and edits.
  std::function<int(int preselected, std::string& name)> choose_image;
  // Called after every change the dialog writes into the record or the name,
  // so the caller copies them into the element under the lock and the preview
  // shows it at once.
  std::function<void(const ElementParams& params, const std::string& name)> changed;
};

// The element dialog of one kind (TfBARS … TfEditTXT), built from the kind's
// form (editing/element_forms.h): a label left of each control in the form's
// order, Ok and Cancel below. It edits its own copy of the record and the
// name; every user action goes to the form's rules, and what they change is
// reported through `changed`. Made once at start-up and reused.
class ElementDialog : public QDialog {
  Q_OBJECT

 public:
  ElementDialog(uint32_t kind, ElementDialogHooks hooks, QWidget* parent = nullptr);

  // Fills the controls from `params` and `name` (changes while filling are
  // ignored), sets the caption when one is given (the DIGT add gives none: the
  // window keeps its last caption, first the design caption "fDigt"), places
  // the window's top-left at `at` kept on screen. Does not block or show.
  void Open(const ElementParams& params, const std::string& name, std::optional<QString> caption, QPoint at);
  // Open, then exec(): 1 for Ok/Enter, 0 for Cancel, Escape or closing.
  int Run(const ElementParams& params, const std::string& name, std::optional<QString> caption, QPoint at);

  const ElementParams& params() const { return record_.params; }  // the record as edited so far
  const std::string& name() const { return record_.name; }        // the name as edited so far

 private:
  struct Row {
    const FormField* field = nullptr;
    QLabel* label = nullptr;  // none beside a check box or a button, which carry their own text
    QWidget* control = nullptr;
  };

  QWidget* MakeControl(const FormField& field, size_t row);
  void Fill(Row& row, const DialogLibraries& libraries);
  void ShowText(Row& row, const std::string& text);
  void Typed(size_t row, const QString& text);
  void Chosen(size_t row, int entry);
  void ChooseImage(size_t row);
  // A name from elsewhere put into the Name field as if typed there.
  bool TypeName(const std::string& name);
  void Minus(size_t row, MinusKey key);
  void Changed();
  // Labels and enabled states as the record now asks.
  void Refresh();

  std::span<const FormField> fields_;
  ElementDialogHooks hooks_;
  FormRecord record_;
  std::vector<Row> rows_;
  bool filling_ = false;
};

}  // namespace velk

/*
 * Builds and runs a form dialog for one element kind. The constructor lays out one row per form
 * field, each with a control from MakeControl, and Open loads a working record with BeginForm and
 * fills the controls while filling_ silences their change signals. After that, each typed text,
 * choice, tick, image pick or minus-key release goes to a form rule that edits record_ and may
 * hand back text to show. When a rule reports a change, Changed relabels and re-enables the rows
 * and passes the record and name to the changed hook. params() and name() read the same record.
 */
#include "editor/element_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "editor/colour_box.h"
#include "editor/line_field_validator.h"
#include "editor/spin_edit.h"
#include "editor/window_placement.h"
#include "script/loader.h"

namespace velk {
namespace {

constexpr int kControlWidth = 180;

// The size is passed explicitly because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QLineEdit* LineField(size_t limit, LineKind kind, QWidget* parent) {
  auto* line = new QLineEdit(parent);
  // The validator is parented to the line edit, so it is deleted with it.
  line->setValidator(new LineFieldValidator(limit, kind, line));
  return line;
}

}  // namespace

ElementDialog::ElementDialog(uint32_t kind, ElementDialogHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  // With no form for the kind, fields_ stays empty and the dialog has only Ok and Cancel and no
  // title from a form.
  const ElementForm* form = FormOf(kind);
  if (form) {
    fields_ = form->fields;
    setObjectName(FromUtf8(form->window_name));
    setWindowTitle(FromUtf8(form->design_caption));
  }
  auto* grid = new QGridLayout;
  rows_.reserve(fields_.size());
  for (const FormField& field : fields_) {
    // The row's index is captured by the control's lambdas, so it must be the position this row
    // takes in rows_.
    const size_t index = rows_.size();
    Row row{&field, nullptr, MakeControl(field, index)};
    const int line = static_cast<int>(index);
    // Check boxes and image buttons carry the label as their own text, so they get no grid label
    // and Row::label stays null, which Refresh then skips.
    if (field.control != Control::kCheck && field.control != Control::kImageButton) {
      row.label = new QLabel(FromUtf8(field.label), this);
      row.label->setBuddy(row.control);
      grid->addWidget(row.label, line, 0);
    }
    row.control->setObjectName(FromUtf8(MemberName(field.field)));
    row.control->setAccessibleName(FromUtf8(field.label));
    row.control->setMinimumWidth(kControlWidth);
    grid->addWidget(row.control, line, 1);
    rows_.push_back(row);
  }

  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("ok");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cancel");
  cancel->setAutoDefault(false);  // Enter is Ok wherever the focus is
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // With a fixed size constraint the dialog always takes its layout's size hint, so it is not
  // resizable and follows the labels Refresh sets.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* ElementDialog::MakeControl(const FormField& field, size_t row) {
  switch (field.control) {
    case Control::kName:
    case Control::kText: {
      const bool name = field.control == Control::kName;
      // Name fields get kMaxLineBytes and comment rules; text fields get kMaxTextBytes and
      // quoted-text rules.
      QLineEdit* line = LineField(name ? kMaxLineBytes : kMaxTextBytes,
                                  name ? LineKind::kComment : LineKind::kQuotedText, this);
      connect(line, &QLineEdit::textChanged, this, [this, row](const QString& text) { Typed(row, text); });
      return line;
    }
    case Control::kNumber: {
      auto* spin = new SpinEdit(field.rule, field.minus, this);
      connect(spin, &SpinEdit::TextChanged, this, [this, row](const QString& text) { Typed(row, text); });
      connect(spin, &SpinEdit::MinusReleased, this, [this, row](MinusKey key) { Minus(row, key); });
      return spin;
    }
    case Control::kColourBox:
    case Control::kFontBox:
    case Control::kChoiceBox: {
      QComboBox* box = field.control == Control::kColourBox ? new ColourBox(this) : new QComboBox(this);
      // Entries from field.choices are added once here. Fill later clears the font box and lists
      // the library's names in it, and gives the colour box the palette.
      for (const std::string_view choice : field.choices) box->addItem(FromUtf8(choice));
      connect(box, &QComboBox::currentIndexChanged, this, [this, row](int entry) { Chosen(row, entry); });
      return box;
    }
    case Control::kCheck: {
      auto* check = new QCheckBox(FromUtf8(field.label), this);
      // A tick is reported as entry 1 and clearing as 0, the same numbering that Fill reads back
      // with FieldEntry(…, 2).
      connect(check, &QCheckBox::toggled, this, [this, row](bool ticked) { Chosen(row, ticked ? 1 : 0); });
      return check;
    }
    case Control::kImageButton: {
      auto* button = new QPushButton(FromUtf8(field.label), this);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, row] { ChooseImage(row); });
      return button;
    }
  }
  // A control kind not handled above gets an empty widget, so the row still has a control to lay
  // out.
  return new QWidget(this);
}

void ElementDialog::Open(const ElementParams& params, const std::string& name, std::optional<QString> caption,
                         QPoint at) {
  // The rules later edit this copy in record_, not the caller's params.
  BeginForm(record_, params, name);
  // Without a libraries hook, the colour and font boxes are filled from empty lists.
  const DialogLibraries libraries = hooks_.libraries ? hooks_.libraries() : DialogLibraries{};
  {
    // filling_ stays true for the whole loop and is restored when the scope ends. The textChanged
    // and currentIndexChanged signals that filling emits therefore return early in Typed and
    // Chosen, and nothing reaches the changed hook.
    const QScopedValueRollback quiet(filling_, true);
    for (Row& row : rows_) Fill(row, libraries);
  }
  // Runs after filling so labels and enabled states match the record just loaded.
  Refresh();
  // Without a caption the window keeps whatever title it last had.
  if (caption) setWindowTitle(*caption);
  adjustSize();
  // The frame size is taken after adjustSize, so the rectangle kept on screen is the dialog's real
  // size.
  move(PlaceOnScreens(QRect(at, frameGeometry().size())).topLeft());
}

int ElementDialog::Run(const ElementParams& params, const std::string& name, std::optional<QString> caption,
                       QPoint at) {
  Open(params, name, std::move(caption), at);
  return exec();
}

void ElementDialog::Fill(Row& row, const DialogLibraries& libraries) {
  const FormField& field = *row.field;
  switch (field.control) {
    case Control::kName:
    case Control::kText:
    case Control::kNumber: return ShowText(row, FieldText(field, record_));
    case Control::kColourBox: {
      auto* box = static_cast<ColourBox*>(row.control);
      box->SetColours(libraries.colours);
      // The palette is set before the index is chosen, because FieldEntry is given the box's new
      // entry count.
      box->setCurrentIndex(FieldEntry(field, record_, box->count()));
      return;
    }
    case Control::kFontBox: {
      auto* box = static_cast<QComboBox*>(row.control);
      box->clear();
      for (const std::string& font : libraries.font_names) box->addItem(FromUtf8(font));
      box->setCurrentIndex(FieldEntry(field, record_, box->count()));
      return;
    }
    case Control::kChoiceBox: {
      auto* box = static_cast<QComboBox*>(row.control);
      box->setCurrentIndex(FieldEntry(field, record_, box->count()));
      return;
    }
    case Control::kCheck:
      // The check box is read as a two-entry choice, and only entry 1 ticks it.
      static_cast<QCheckBox*>(row.control)->setChecked(FieldEntry(field, record_, 2) == 1);
      return;
    case Control::kImageButton: return;
  }
}

void ElementDialog::ShowText(Row& row, const std::string& text) {
  // ShowText silences signals itself because it is called from Typed and Minus, where its setText
  // would otherwise re-enter Typed.
  const QScopedValueRollback quiet(filling_, true);
  if (row.field->control == Control::kNumber) static_cast<SpinEdit*>(row.control)->SetText(FromUtf8(text));
  else static_cast<QLineEdit*>(row.control)->setText(FromUtf8(text));
}

void ElementDialog::Typed(size_t row, const QString& text) {
  if (filling_) return;
  // When the rule alters what was typed, edit.show holds the text to put back in the field.
  // changed is set only when record_ itself changed.
  const FieldEdit edit = TypeIntoField(*rows_[row].field, ToUtf8(text), record_);
  if (edit.show) ShowText(rows_[row], *edit.show);
  if (edit.changed) Changed();
}

void ElementDialog::Chosen(size_t row, int entry) {
  if (filling_) return;
  if (ChooseEntry(*rows_[row].field, entry, record_)) Changed();
}

void ElementDialog::ChooseImage(size_t row) {
  if (!hooks_.choose_image) return;
  const FormField& field = *rows_[row].field;
  // The image choice's Name field edits the dialog's name; what was typed
  // there counts only when an image was chosen.
  std::string name = record_.name;
  // The hook gets the field's current index as the preselection and may edit `name` in place. A -1
  // return is still passed to ChooseEntry.
  const int chosen = hooks_.choose_image(FieldIndex(field, record_), name);
  bool changed = ChooseEntry(field, chosen, record_);
  // TypeName comes first in the || so it runs even when changed is already true. The edited name
  // counts only when an image was chosen and the name differs.
  if (chosen >= 0 && name != record_.name) changed = TypeName(name) || changed;
  if (changed) Changed();
}

bool ElementDialog::TypeName(const std::string& name) {
  for (Row& row : rows_) {
    if (row.field->control != Control::kName) continue;
    // Only the first Name row takes the name. With no such row, nothing changes and false is
    // returned.
    const FieldEdit edit = TypeIntoField(*row.field, name, record_);
    // With no text from the rule, the field shows record_.name, so it matches the record even when
    // the typing was refused.
    ShowText(row, edit.show.value_or(record_.name));
    return edit.changed;
  }
  return false;
}

void ElementDialog::Minus(size_t row, MinusKey key) {
  // ReleaseMinusKey gives no text when the release changed nothing, and then neither the field nor
  // the hook is touched.
  const std::optional<std::string> text = ReleaseMinusKey(*rows_[row].field, key, record_);
  if (!text) return;
  ShowText(rows_[row], *text);
  Changed();
}

void ElementDialog::Changed() {
  Refresh();
  if (hooks_.changed) hooks_.changed(record_.params, record_.name);
}

void ElementDialog::Refresh() {
  for (Row& row : rows_) {
    // Enabled states and labels are read from record_.params, so a change in one field can disable
    // or relabel another. The accessible name follows the new label.
    const bool enabled = FieldEnabled(*row.field, record_.params);
    row.control->setEnabled(enabled);
    if (!row.label) continue;
    const QString label = FromUtf8(FieldLabel(*row.field, record_.params));
    row.label->setEnabled(enabled);
    row.label->setText(label);
    row.control->setAccessibleName(label);
  }
}

}  // namespace velk

#include "editor/tf_group.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "editor/line_field_validator.h"
#include "editor/pointer_placement.h"
#include "model/elements.h"

namespace velk {

TfGroup::TfGroup(QWidget* parent) : QDialog(parent) {
  setObjectName("TfGroup");
  auto* form = new QFormLayout(this);
  name_ = new QLineEdit(this);
  name_->setObjectName("Name");
  name_->setMinimumWidth(220);
  // The name goes in quotes onto every member's script line: one line, within a group record.
  name_->setValidator(new LineFieldValidator(kMaxGroupNameBytes, LineKind::kQuotedText, name_));
  form->addRow("Name", name_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(name_, &QLineEdit::textChanged, this, &TfGroup::NameChanged);
}

void TfGroup::NameChanged(const QString& text) {
  const QByteArray name = text.toUtf8();
  if (name.isEmpty() || static_cast<size_t>(name.size()) > kMaxGroupNameBytes) return;
  buffer_ = name.toStdString();
}

std::optional<std::string> TfGroup::Ask(const QString& caption, const QString& text, QPoint pointer,
                                        bool keep_corner_on_screen) {
  setWindowTitle(caption);
  name_->setText(text);
  NameChanged(text);  // the text shown is the name even when the field held it already
  name_->selectAll();
  name_->setFocus();
  PlaceAtPointer(*this, pointer, keep_corner_on_screen);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return buffer_;
}

}  // namespace velk

/*
 * Shows a list of group names at the mouse pointer and returns the index of the chosen row, or
 * nothing when cancelled.
 */
#include "editor/tf_add_to_group.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "editor/pointer_placement.h"

namespace velk {

TfAddToGroup::TfAddToGroup(QWidget* parent) : QDialog(parent) {
  setObjectName("TfAddToGroup");
  setWindowTitle("Add to group");
  auto* column = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setMinimumSize(220, 160);
  column->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<int> TfAddToGroup::Choose(const QStringList& entries, QPoint pointer) {
  list_->clear();
  list_->addItems(entries);
  // The first entry is preselected so Ok works without a click; with no entries the row stays -1
  // and Choose returns nothing.
  list_->setCurrentRow(0);
  list_->setFocus();
  PlaceAtPointer(*this, pointer);
  if (exec() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
  return list_->currentRow();
}

}  // namespace velk

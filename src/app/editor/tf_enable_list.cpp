/*
 * Builds the Enable list window and runs it modally. Run refills the list on every call, and an
 * Enter key press in the window accepts it.
 */
#include "editor/tf_enable_list.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace velk {

TfEnableList::TfEnableList(QWidget* parent) : QDialog(parent) {
  setObjectName("TfEnableList");
  setWindowTitle("Enable list");
  resize(220, 360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget(this);
  column->addWidget(list_);
}

bool TfEnableList::Run(const QStringList& entries, int chosen) {
  list_->clear();
  list_->addItems(entries);
  list_->setCurrentRow(chosen);
  // With chosen -1 no row is current, and clearing the selection as well keeps any row from
  // showing as chosen.
  if (chosen < 0) list_->clearSelection();
  list_->setFocus();
  // Only keyPressEvent's accept() gives Accepted; Esc or closing the window rejects it, so Run
  // returns false.
  return exec() == QDialog::Accepted;
}

void TfEnableList::keyPressEvent(QKeyEvent* event) {
  // The list passes Enter on; the window has no button for it to press.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace velk

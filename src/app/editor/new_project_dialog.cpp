/*
 * Builds a modal dialog that only collects a folder and a script name for a new project; nothing
 * is created here. The "..." button fills the folder edit from a directory picker. Any text change
 * in either edit re-runs UpdateOk, so Ok is enabled only while both trimmed texts are non-empty.
 * The caller reads folder() and name() after exec.
 */
#include "editor/new_project_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

NewProjectDialog::NewProjectDialog(const QString& folder, QWidget* parent) : QDialog(parent) {
  setWindowTitle("New Project");
  auto* form = new QFormLayout;
  auto* folder_row = new QHBoxLayout;
  folder_ = new QLineEdit(folder, this);
  folder_->setMinimumWidth(360);
  auto* browse = new QPushButton("...", this);
  browse->setAccessibleName("Choose the folder");
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(browse);
  form->addRow("Folder:", folder_row);
  name_ = new QLineEdit("scr.txt", this);
  form->addRow("Script:", name_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(buttons);

  connect(browse, &QPushButton::clicked, this, &NewProjectDialog::ChooseFolder);
  connect(folder_, &QLineEdit::textChanged, this, &NewProjectDialog::UpdateOk);
  connect(name_, &QLineEdit::textChanged, this, &NewProjectDialog::UpdateOk);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Called once here because textChanged does not fire for the initial texts, which were set
  // before the connections; an empty starting folder leaves Ok disabled from the start.
  UpdateOk();
}

QString NewProjectDialog::folder() const { return folder_->text().trimmed(); }

QString NewProjectDialog::name() const { return name_->text().trimmed(); }

void NewProjectDialog::ChooseFolder() {
  // A new project usually gets a folder of its own: the dialog can make one.
  const QString chosen = QFileDialog::getExistingDirectory(this, "Folder of the new project", folder());
  // A cancelled picker returns an empty string, which leaves the typed folder as it was.
  if (!chosen.isEmpty()) folder_->setText(chosen);
}

// Both getters trim, so an edit holding only spaces counts as empty and keeps Ok disabled.
void NewProjectDialog::UpdateOk() { ok_->setEnabled(!folder().isEmpty() && !name().isEmpty()); }

}  // namespace velk

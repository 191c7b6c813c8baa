/*
 * Configures and runs the Qt file dialog for a project's script. Open accepts only an existing
 * file; save accepts any name, with scr.txt preselected and .txt as the default suffix.
 */
#include "editor/script_dialog.h"

namespace velk {

void SetUpScriptDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& folder) {
  dialog.setAcceptMode(mode);
  dialog.setDirectory(folder);
  dialog.setNameFilter("txt (*.txt *.TXT)");
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (mode == QFileDialog::AcceptOpen) return;
  dialog.setDefaultSuffix("txt");
  dialog.selectFile("scr.txt");
}

QString ChooseScript(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder) {
  QFileDialog dialog(parent, mode == QFileDialog::AcceptOpen ? "Open Project" : "Save Project");
  SetUpScriptDialog(dialog, mode, folder);
  // An accepted dialog with no selection still yields an empty string.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace velk

#pragma once

#include <QFileDialog>
#include <QString>

namespace velk {

// The open and save dialogs of a project's script: the filter "txt" (which
// also shows SCR.TXT of projects made on Windows), starting in `folder` (the
// project's folder, or the working folder before any project). The save
// dialog offers "scr.txt", adds ".txt" to a name typed without it and asks
// before overwriting.
void SetUpScriptDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& folder);

// Runs the dialog; the chosen file, or empty when cancelled.
QString ChooseScript(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder);

}  // namespace velk

// The main window's commands for the project's files beyond open and save:
// New Project..., DebSave, Recent Projects, Export Page..., and the recovery
// file that keeps unsaved changes through a crash.
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "assets/png_writer.h"
#include "editor/main_window.h"
#include "editor/new_project_dialog.h"
#include "editor/recent_projects.h"
#include "emulation/draw_page.h"
#include "emulation/frame_buffer.h"
#include "model/project.h"
#include "package/package_writer.h"
#include "script/new_project.h"
#include "script/open_project.h"
#include "script/recovery_file.h"
#include "script/save_project.h"
#include "script/writer.h"

namespace velk {
namespace {

constexpr std::chrono::milliseconds kRecoveryInterval = std::chrono::seconds(60);

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A script name as the save dialog takes one: ".txt" added when it lacks
// it, "scr.txt" for none.
QString ScriptName(const QString& name) {
  if (name.isEmpty()) return "scr.txt";
  return name.endsWith(".txt", Qt::CaseInsensitive) ? name : name + ".txt";
}

// Why a load stopped, for a message: its line and reason.
std::string LoadFailure(const OpenResult& result) {
  const std::string reason = result.report.reason.empty() ? "result code " + std::to_string(result.code)
                                                          : result.report.reason;
  return result.report.line > 0 ? "line " + std::to_string(result.report.line) + ": " + reason : reason;
}

}  // namespace

void TForm1::BuildProjectCommands(QMenu* file) {
  file->addAction("New Project...", QKeySequence("Ctrl+N"), this, &TForm1::NewProjectCommand);
  recent_menu_ = file->addMenu("Recent Projects");
  FillRecentMenu();
  // Like the saves, it needs a project that may be edited.
  save_actions_.push_back(file->addAction("Export Page...", this, &TForm1::ExportPageCommand));
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setInterval(kRecoveryInterval);
  connect(recovery_timer_, &QTimer::timeout, this, &TForm1::WriteRecovery);
  recovery_timer_->start();
}

void TForm1::NewProjectCommand() {
  if (!MayLeaveProject()) return;
  NewProjectDialog dialog(DialogFolder(), this);
  if (dialog.exec() == QDialog::Accepted) NewProject(dialog.folder(), dialog.name());
}

bool TForm1::NewProject(const QString& folder, const QString& name) {
  if (name.contains('/')) {
    QMessageBox::warning(this, "Velk7", "The script's name is a file name, without a folder: " + name);
    return false;
  }
  const QString path = QFileInfo(QDir(folder).absoluteFilePath(ScriptName(name))).absoluteFilePath();
  if (QFileInfo::exists(path) &&
      QMessageBox::question(this, "Velk7", path + " already exists.\nReplace it with the script of a new project?",
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  std::string error;
  if (!WriteNewProject(path.toStdString(), error)) {
    const QString text = "The new project was not made: " + FromUtf8(error);
    project_->log.AppendLog(text.toStdString());
    QMessageBox::warning(this, "Velk7", text);
    return false;
  }
  // Unsaved changes of a script it replaced are no changes of this one.
  RemoveRecoveryFile(path.toStdString());
  project_->log.AppendLog("New project: " + path.toStdString());
  OpenScript(path);
  return true;
}

void TForm1::DebSaveCommand() {
  if (project_file_.isEmpty()) {
    QMessageBox::information(this, "Velk7", "The device package is made from the project's script: open or save it first.");
    return;
  }
  StoreLogicText();
  bool changed = false;
  {
    std::lock_guard lock(model_);
    changed = HasUnsavedChanges(*project_);
  }
  if (changed) {
    const auto answer = QMessageBox::question(
        this, "Velk7",
        "Save the changes to the project before writing the device package?\n"
        "No writes the package of the script as it was last saved.",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return;
    if (answer == QMessageBox::Yes && SaveProjectCommand() != SaveOutcome::kSaved) return;
  }
  WriteDevicePackage();
}

bool TForm1::WriteDevicePackage() {
  const std::string script = project_file_.toStdString();
  // The script as saved, opened on the side as `velk package` opens it: the
  // package carries what the device will load from that script, in the
  // order it loads it, whatever the model holds now.
  auto saved = std::make_unique<Project>();
  const OpenResult opened = OpenProject(*saved, script);
  const std::string name = PackageNameFor(script);
  const QString path = FromUtf8(saved->folder + name);
  std::string error = opened.code == kLoadOk ? std::string() : "the script does not load (" + LoadFailure(opened) + ")";
  const bool written = error.empty() && WritePackage(PackageSourceOf(*saved, script), name, error);
  const QString text = written ? QString("Package written: %1 (%2 bytes)").arg(path).arg(QFileInfo(path).size())
                               : "Package not written: " + FromUtf8(error);
  project_->log.AppendLog(text.toStdString());
  if (written) QMessageBox::information(this, "Velk7", text);
  else QMessageBox::warning(this, "Velk7", text);
  return written;
}

void TForm1::ExportPageCommand() {
  QFileDialog dialog(this, "Export Page");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDirectory(DialogFolder());
  dialog.setNameFilter("PNG (*.png *.PNG)");
  dialog.setDefaultSuffix("png");
  dialog.selectFile(QString("page%1.png").arg(editor_.page));
  if (dialog.exec() == QDialog::Accepted) ExportPage(dialog.selectedFiles().value(0));
}

bool TForm1::ExportPage(const QString& path) {
  // The page drawn from black as the model stands, without the editor's
  // marks and grid: the frame `velk render` writes for it.
  auto frame = std::make_unique<FrameBuffer>();
  const int page = editor_.page;
  {
    std::lock_guard lock(model_);
    ClearFrame(*frame);
    DrawPage(*frame, *project_, page);
  }
  std::string reason;
  if (!WriteFramePng(*frame, path.toStdString(), reason)) {
    const QString text = QString("Page %1 was not exported: %2").arg(page).arg(FromUtf8(reason));
    project_->log.AppendLog(text.toStdString());
    QMessageBox::warning(this, "Velk7", text);
    return false;
  }
  project_->log.AppendLog(QString("Page %1 exported: %2").arg(page).arg(path).toStdString());
  return true;
}

void TForm1::FillRecentMenu() {
  recent_menu_->clear();
  for (qsizetype i = 0; i < options_.recent.size(); ++i) {
    const QString path = options_.recent[i];
    // "&" in a path is no mnemonic.
    const QString shown = QString(path).replace("&", "&&");
    recent_menu_->addAction(QString("&%1  %2").arg(i + 1).arg(shown), this, [this, path] { OpenRecentProject(path); });
  }
  recent_menu_->menuAction()->setEnabled(!options_.recent.isEmpty());
}

void TForm1::OpenRecentProject(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    options_.recent.removeAll(path);
    FillRecentMenu();
    QMessageBox::information(this, "Velk7", path + " is no longer there; it was taken off Recent Projects.");
    return;
  }
  if (MayLeaveProject()) OpenScript(path);
}

void TForm1::ProjectOpened(const QString& script, bool restored) {
  if (restored) recovery_script_ = script;
  if (!QFileInfo(script).isFile()) return;
  options_.recent = WithRecentProject(options_.recent, script);
  FillRecentMenu();
}

void TForm1::SetRecoveryInterval(std::chrono::milliseconds interval) { recovery_timer_->setInterval(interval); }

void TForm1::WriteRecovery() {
  if (project_file_.isEmpty() || editing_lock_) return;
  StoreLogicText();  // the text the logic editor holds, built or not, is the project's
  std::vector<std::string> lines;
  bool changed = false;
  {
    std::lock_guard lock(model_);
    velk::WriteScript(*project_, lines);
    changed = lines != project_->snapshot;  // as the exit question compares
  }
  // Changes taken back leave nothing to recover: an older file would only mislead.
  if (!changed) return ForgetRecovery();
  if (recovery_script_ == project_file_ && lines == recovery_lines_) return;
  std::string error;
  if (!WriteRecoveryFile(project_file_.toStdString(), lines, error)) {
    if (error != recovery_error_) project_->log.AppendLog("Recovery file not written: " + error);
    recovery_error_ = error;
    return;
  }
  recovery_error_.clear();
  recovery_script_ = project_file_;
  recovery_lines_ = std::move(lines);
}

void TForm1::ForgetRecovery() {
  if (recovery_script_.isEmpty()) return;
  RemoveRecoveryFile(recovery_script_.toStdString());
  recovery_script_.clear();
  recovery_lines_.clear();
}

std::optional<std::string> TForm1::OfferRecovery(const QString& script) {
  const std::string path = script.toStdString();
  if (!RecoveryIsNewer(path)) return std::nullopt;
  const QString recovery = FromUtf8(RecoveryPathFor(path));
  std::string text;
  std::string error;
  if (!ReadRecoveryFile(path, text, error)) {
    const QString refused = "The recovery file " + recovery + " is not restored: " + FromUtf8(error) +
                            ".\nThe script opens as it was saved.";
    project_->log.AppendLog(refused.toStdString());
    QMessageBox::warning(this, "Velk7", refused);
    return std::nullopt;
  }
  QMessageBox box(QMessageBox::Question, "Velk7",
                  "Velk7 ended without saving the changes to " + script + "; they were kept in " + recovery +
                      ".\nRestore them, or discard them and open the script as it was saved?",
                  QMessageBox::Yes | QMessageBox::Discard, this);
  box.button(QMessageBox::Yes)->setText("Restore");
  if (box.exec() == QMessageBox::Yes) {
    project_->log.AppendLog("Unsaved changes restored from " + RecoveryPathFor(path));
    return text;
  }
  RemoveRecoveryFile(path);
  project_->log.AppendLog("Unsaved changes discarded: " + RecoveryPathFor(path));
  return std::nullopt;
}

}  // namespace velk

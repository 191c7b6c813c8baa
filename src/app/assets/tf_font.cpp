/*
 * The font library window lists the project's font file names and turns its buttons into document
 * edits. A chosen file first passes Accept, which checks the name against the project under the
 * model lock and then brings the file into the project folder, asking before a different file of
 * the same name is overwritten. Only after that do AddFile or ReplaceWithFile call the document;
 * they and RemoveSelected tell any message it returns, and Refill rebuilds the list from the
 * project and selects the row that follows from the edit. "Font Gen" opens the generator on the
 * project folder.
 */
#include "assets/tf_font.h"

#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>
#include <string>

#include "assets/chosen_file.h"
#include "assets/tf_font_gen.h"
#include "editing/font_library_edits.h"
#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {
namespace {

constexpr const char* kFontFilter = "fon (*.fon)";

// Only the file name, without its folder, is checked and stored in the library; "C:/fonts/big.fon"
// gives "big.fon".
std::string NameOf(const QString& path) { return QFileInfo(path).fileName().toStdString(); }

}  // namespace

TfFont::TfFont(EditDocument& document, QWidget* parent) : QDialog(parent), document_(document), list_(new QListWidget) {
  setWindowTitle("Font");
  auto* add = new QPushButton("Add...");
  auto* remove = new QPushButton("Remove");
  auto* replace = new QPushButton("Replac...");
  auto* font_gen = new QPushButton("Font Gen");
  // With auto-default off, no button becomes the default when it has the focus, so Enter does not
  // click whichever button was used last.
  for (QPushButton* button : {add, remove, replace, font_gen}) button->setAutoDefault(false);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add, remove, replace, font_gen}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  list_->setFixedSize(240, 300);
  connect(add, &QPushButton::clicked, this, &TfFont::ChooseAndAdd);
  connect(remove, &QPushButton::clicked, this, &TfFont::RemoveSelected);
  connect(replace, &QPushButton::clicked, this, &TfFont::ChooseAndReplace);
  connect(font_gen, &QPushButton::clicked, this, &TfFont::OpenFontGen);
  // -1 fills the list with no row selected.
  Refill(-1);
}

void TfFont::ChooseAndAdd() {
  const QString path = QFileDialog::getOpenFileName(this, "Add...", QString::fromStdString(document_.project().folder),
                                                    kFontFilter);
  if (!path.isEmpty()) AddFile(path);
}

void TfFont::ChooseAndReplace() {
  // Without a selected row the file dialog is not even shown.
  if (list_->currentRow() < 0) return;
  const QString path = QFileDialog::getOpenFileName(this, "Replac...",
                                                    QString::fromStdString(document_.project().folder), kFontFilter);
  if (!path.isEmpty()) ReplaceWithFile(path);
}

void TfFont::OpenFontGen() {
  TfFontGen generator(QString::fromStdString(document_.project().folder), this);
  generator.exec();
}

void TfFont::AddFile(const QString& path) {
  if (!Accept(path, true)) return;
  const FontResult result = document_.AddFont(NameOf(path));
  if (!result.message.empty()) Tell(result.message);
  // count() is read before Refill clears the list, so it is still the old count, which is the
  // index of an appended font: with 3 fonts listed the new one is row 3. Without an edit the
  // current row stays selected.
  Refill(result.edit ? list_->count() : list_->currentRow());
}

void TfFont::ReplaceWithFile(const QString& path) {
  const int row = list_->currentRow();
  if (row < 0 || !Accept(path, false)) return;
  // row was checked to be at least 0, so the size_t cast keeps its value.
  const FontResult result = document_.ReplaceFont(static_cast<size_t>(row), NameOf(path));
  if (!result.message.empty()) Tell(result.message);
  Refill(row);
}

void TfFont::RemoveSelected() {
  const int row = list_->currentRow();
  if (row < 0) return;
  const FontResult result = document_.RemoveFont(static_cast<size_t>(row));
  if (!result.message.empty()) Tell(result.message);
  // count() is still the old count: after a removal the list holds count-1 rows, so count-2 is its
  // last row, and the selection moves up only when the last row went. Removing row 4 of 5 selects
  // row 3; removing row 0 of 1 gives -1, and nothing is selected. Without an edit the rows stay,
  // and count-1 is the last.
  Refill(std::min(row, list_->count() - (result.edit ? 2 : 1)));
}

bool TfFont::Accept(const QString& path, bool adding) {
  FontResult check;
  std::string folder;
  {
    // The name check and the folder are read together under the model lock, so both describe the
    // same project.
    std::lock_guard lock(document_.model());
    check = CheckFontName(document_.project(), NameOf(path), adding);
    folder = document_.project().folder;
  }
  // Told without the lock: a message box waits for the user.
  if (check.outcome != FontOutcome::kDone) {
    Tell(check.message);
    return false;
  }
  // encodeName gives the path in the file system's local 8-bit encoding for the std::string file
  // functions.
  const std::string chosen = QFile::encodeName(path).toStdString();
  const ChosenFile file = PlaceChosenFile(folder, chosen);
  // A file already in the project folder is used where it is, without a copy.
  if (file.place == ChosenFilePlace::kInFolder) return true;
  if (file.place == ChosenFilePlace::kNoProjectFolder) {
    Tell("No project is open: fonts are loaded from the project's folder.");
    return false;
  }
  if (file.place == ChosenFilePlace::kAskReplace) {
    const QString question = "A different file named \"" + QFileInfo(path).fileName() +
                             "\" is already in the project folder. Replace it with the chosen file?";
    if (QMessageBox::question(this, "Font", question) != QMessageBox::Yes) return false;
  }
  std::string reason;
  // CopyChosenFile fills reason when it fails, and the user is shown it.
  if (CopyChosenFile(folder, chosen, reason)) return true;
  Tell("The file could not be copied into the project folder: " + reason);
  return false;
}

void TfFont::Tell(const std::string& message) { QMessageBox::information(this, "Font", QString::fromStdString(message)); }

void TfFont::showEvent(QShowEvent* event) {
  // The project may have changed since the last showing, so the list is rebuilt each time.
  Refill(-1);
  QDialog::showEvent(event);
}

void TfFont::Refill(int select) {
  list_->clear();
  {
    std::lock_guard lock(document_.model());
    // Rows follow the library's order, so a row number is the index passed to ReplaceFont and
    // RemoveFont.
    for (const std::string& name : document_.project().fonts.names) list_->addItem(QString::fromStdString(name));
  }
  // A select outside the rows, such as -1, leaves no row selected.
  if (select >= 0 && select < list_->count()) list_->setCurrentRow(select);
}

}  // namespace velk

/*
 * One dialog serves both as the image library and as the element dialogs' picker: SetLibrary or
 * SetPicker sets the mode, Run shows it modally, and showEvent refills the rows and selects the
 * preselected one. Rows are copies of the project's image entries, made under the model lock in
 * Refill, which also reruns on the document's Changed while the window is visible. Import and
 * Replace check the name under the lock, bring the file into the project folder, then hand the
 * edit to the document. Delete goes straight to the document, and refusals come back as an
 * ImageEditOutcome that ShowRefusal turns into a message box.
 */
#include "assets/image_library_window.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <mutex>
#include <string_view>

#include "assets/chosen_file.h"
#include "assets/image_row_delegate.h"
#include "editing/image_library_edits.h"
#include "editor/edit_document.h"
#include "editor/line_field_validator.h"
#include "model/project.h"
#include "script/loader.h"

namespace velk {
namespace {

// Builds the string from pointer and length, so the view need not be null-terminated.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A preview as the row paints it: RGB with its alpha plane.
QImage PreviewImage(const Picture& preview) {
  // Reads rgb as three bytes per pixel and alpha as one, row by row. For example, pixel (2, 1) of
  // a 4-wide preview has i = 6, giving rgb[18..20] and alpha[6]. Sizes are not checked here, so
  // Drawable must pass first.
  QImage image(preview.width, preview.height, QImage::Format_ARGB32);
  for (int y = 0; y < preview.height; ++y)
    for (int x = 0; x < preview.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(preview.width) + static_cast<size_t>(x);
      image.setPixel(x, y, qRgba(preview.rgb[i * 3], preview.rgb[i * 3 + 1], preview.rgb[i * 3 + 2], preview.alpha[i]));
    }
  return image;
}

// A preview whose planes do not fit its size (an image that did not load has none) shows nothing.
bool Drawable(const Picture& picture) {
  // A zero width or height gives count 0 and no preview. Otherwise rgb must hold at least count ×
  // 3 bytes and alpha at least count bytes.
  const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  return count > 0 && picture.rgb.size() >= count * 3 && picture.alpha.size() >= count;
}

QString ChoosePng(QWidget* parent) {
  // A cancelled dialog returns an empty string, which Import and Replace take as a request to
  // stop.
  return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral(".png (*.png)"));
}

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  return box.exec();
}

}  // namespace

// The dialog starts in library mode, set by the SetLibrary call at the end. Every widget is
// parented to the dialog, and the validator to the Name field, so Qt deletes them with it.
TfImage::TfImage(EditDocument& document, QRect placement, QWidget* parent)
    : QDialog(parent),
      document_(document),
      delegate_(new ImageRowDelegate(this)),
      list_(new QListWidget(this)),
      background_(new QComboBox(this)),
      name_label_(new QLabel(QStringLiteral("Name:"), this)),
      name_edit_(new QLineEdit(this)),
      choose_file_(ChoosePng) {
  auto* import = new QPushButton(QStringLiteral("Import"), this);
  auto* replace = new QPushButton(QStringLiteral("Replac..."), this);
  remove_ = new QPushButton(QStringLiteral("Delete"), this);
  // With auto-default off, Enter in the Name field presses none of these buttons.
  for (QPushButton* button : {import, replace, remove_}) button->setAutoDefault(false);
  background_->addItems({QStringLiteral("Black"), QStringLiteral("White")});
  auto* background_label = new QLabel(QStringLiteral("Fon:"), this);
  background_label->setBuddy(background_);

  auto* bar = new QHBoxLayout;
  bar->addWidget(import);
  bar->addWidget(replace);
  bar->addWidget(remove_);
  bar->addSpacing(12);
  bar->addWidget(background_label);
  bar->addWidget(background_);
  bar->addSpacing(12);
  bar->addWidget(name_label_);
  bar->addWidget(name_edit_, 1);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(list_, 1);

  list_->setItemDelegate(delegate_);
  list_->setUniformItemSizes(true);
  list_->setAccessibleName(QStringLiteral("Images"));
  name_label_->setBuddy(name_edit_);
  // The Name becomes an element's comment: one line within the loader's limit.
  name_edit_->setValidator(new LineFieldValidator(kMaxLineBytes, LineKind::kComment, name_edit_));

  connect(import, &QPushButton::clicked, this, &TfImage::Import);
  connect(replace, &QPushButton::clicked, this, &TfImage::Replace);
  connect(remove_, &QPushButton::clicked, this, &TfImage::Delete);
  connect(background_, &QComboBox::currentIndexChanged, this, [this](int choice) {
    // Index 1 is White and any other index is Black, matching the delegate's initial black. The
    // viewport update repaints the rows without refilling them.
    delegate_->SetBackground(choice == 1 ? Qt::white : Qt::black);
    list_->viewport()->update();
  });
  connect(name_edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // name_ is set only in picker mode. Each edit goes straight into the caller's string, and
    // nothing here restores it on Escape.
    if (name_) *name_ = text.toStdString();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Choose(list_->row(item)); });
  // The rows follow every change of the document: this window's edits, and
  // undo and redo.
  // Only while shown: every editor action says Changed, and reading the
  // previews is work under the model lock that a hidden window need not do.
  connect(&document_, &EditDocument::Changed, this, [this] {
    if (isVisible()) Refill();
  });

  setSizeGripEnabled(true);
  setGeometry(placement);
  SetLibrary();
}

void TfImage::SetLibrary(int preselected) {
  // Clearing name_ makes later Name edits write nowhere. Delete is allowed again because no caller
  // holds an image number.
  picker_ = false;
  name_ = nullptr;
  preselected_ = preselected;
  setWindowTitle(QStringLiteral("Image Lib"));
  remove_->setEnabled(true);
  name_label_->hide();
  name_edit_->hide();
}

void TfImage::SetPicker(int preselected, std::string* name) {
  picker_ = true;
  name_ = name;
  preselected_ = preselected;
  setWindowTitle(QStringLiteral("Image select"));
  // A delete renumbers the images, and the dialog or element that asked
  // holds an image number from before.
  remove_->setEnabled(false);
  // A null name shows an empty field, and its edits then go nowhere because name_ is null.
  name_edit_->setText(name ? FromUtf8(*name) : QString());
  name_label_->show();
  name_edit_->show();
}

int TfImage::Run() {
  chosen_index_ = -1;
  // Both accept and a chosen row are required. chosen_index_ is reset first, so a choice from an
  // earlier run never counts.
  const int result = exec() == QDialog::Accepted && chosen() ? 1 : 0;
  name_ = nullptr;  // the caller's text is its own again
  return result;
}

void TfImage::showEvent(QShowEvent* event) {
  // The choice is reset and the rows are refilled before preselected_ is applied. A preselection
  // of -1 selects no row.
  chosen_index_ = -1;
  Refill();
  list_->setCurrentRow(preselected_);
  QDialog::showEvent(event);
}

void TfImage::Choose(int row) {
  // Library mode ignores double-clicks. The range check rejects a row that is not in the current
  // list.
  if (!picker_ || row < 0 || row >= list_->count()) return;
  chosen_index_ = row;
  accept();
}

void TfImage::Refill() {
  // The current row is restored after the clear when it is still in range. The lock is held for
  // the whole copy, so the entries cannot change mid-loop.
  const int current = list_->currentRow();
  list_->clear();
  std::lock_guard lock(document_.model());
  for (const ImageEntry& entry : document_.project().images.entries) {
    auto* item = new QListWidgetItem(FromUtf8(entry.file_name), list_);
    if (Drawable(entry.preview)) item->setData(Qt::DecorationRole, PreviewImage(entry.preview));
    // The size line uses the picture's dimensions, not the preview's.
    item->setData(ImageRowDelegate::kSizeRole,
                  QStringLiteral("%1 x %2").arg(entry.picture.width).arg(entry.picture.height));
  }
  if (current < list_->count()) list_->setCurrentRow(current);
}

void TfImage::WarnDuplicate() {
  ShowBox(this, QMessageBox::Warning, QStringLiteral("Файл с таким именем уже загружен"),
          QStringLiteral("Выберите другой файл"));
}

void TfImage::ShowRefusal(const ImageEditOutcome& outcome) {
  // kDone and kNothing show nothing. kInUse and kLibraryFull show an information box and
  // kNotLoaded a warning, each with the outcome's message under the window title.
  switch (outcome.result) {
    case ImageEditResult::kDone:
    case ImageEditResult::kNothing:
      return;
    case ImageEditResult::kDuplicateName:
      WarnDuplicate();
      return;
    case ImageEditResult::kInUse:
    case ImageEditResult::kLibraryFull:
      ShowBox(this, QMessageBox::Information, windowTitle(), FromUtf8(outcome.message));
      return;
    case ImageEditResult::kNotLoaded:
      ShowBox(this, QMessageBox::Warning, windowTitle(), FromUtf8(outcome.message));
      return;
  }
}

std::string TfImage::BringIntoFolder(const QString& path) {
  // The path goes through encodeName, giving the local file-system encoding that PlaceChosenFile
  // and CopyChosenFile receive.
  const std::string chosen = QFile::encodeName(path).toStdString();
  const ChosenFile file = PlaceChosenFile(document_.project().folder, chosen);
  // kInFolder returns at once with no copy, and kNoProjectFolder stops. kAskReplace copies only
  // after Yes, with No as the default. kCopy copies straight away.
  switch (file.place) {
    case ChosenFilePlace::kInFolder:
      return file.name;
    case ChosenFilePlace::kNoProjectFolder:
      ShowBox(this, QMessageBox::Information, windowTitle(),
              QStringLiteral("No project is open: images are loaded from the project's folder."));
      return {};
    case ChosenFilePlace::kAskReplace: {
      const QString question =
          QStringLiteral("The project folder already holds a different file named \"%1\". Replace it with the chosen file?")
              .arg(FromUtf8(file.name));
      QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
      box.setDefaultButton(QMessageBox::No);
      if (box.exec() != QMessageBox::Yes) return {};
      break;
    }
    case ChosenFilePlace::kCopy:
      break;
  }
  std::string reason;
  // On failure, the reason filled in by CopyChosenFile is shown and an empty name is returned,
  // which callers take as a stop.
  if (!CopyChosenFile(document_.project().folder, chosen, reason)) {
    ShowBox(this, QMessageBox::Warning, windowTitle(),
            QStringLiteral("The file could not be copied into the project folder: %1").arg(FromUtf8(reason)));
    return {};
  }
  return file.name;
}

void TfImage::Import() {
  const QString path = choose_file_(this);
  if (path.isEmpty()) return;
  // The name check runs under a short lock before any copying, so a refused import leaves the
  // folder untouched. The lock is released before any dialog opens.
  const std::string name = QFile::encodeName(QFileInfo(path).fileName()).toStdString();
  ImageEditOutcome check;
  {
    std::lock_guard lock(document_.model());
    check = CheckImageImport(document_.project(), name);
  }
  if (check.result != ImageEditResult::kDone) return ShowRefusal(check);
  const std::string file = BringIntoFolder(path);
  if (file.empty()) return;
  const ImageEditOutcome outcome = document_.ImportImage(file);
  if (outcome.result != ImageEditResult::kDone) return ShowRefusal(outcome);
  list_->setCurrentRow(list_->count() - 1);
}

void TfImage::Replace() {
  const int row = list_->currentRow();
  if (row < 0) return;
  const QString path = choose_file_(this);
  if (path.isEmpty()) return;
  const std::string name = QFile::encodeName(QFileInfo(path).fileName()).toStdString();
  bool duplicate = false;
  {
    std::lock_guard lock(document_.model());
    // The duplicate check runs before the file is copied, so a refused name leaves the project
    // folder unchanged.
    duplicate = HasImageNamed(document_.project(), name, static_cast<size_t>(row));
  }
  if (duplicate) return WarnDuplicate();
  const std::string file = BringIntoFolder(path);
  if (file.empty()) return;
  // Any outcome goes to ShowRefusal, which is silent for kDone.
  ShowRefusal(document_.ReplaceImage(static_cast<size_t>(row), file));
}

void TfImage::Delete() {
  const int row = list_->currentRow();
  if (row < 0) return;
  const ImageEditOutcome outcome = document_.DeleteImage(static_cast<size_t>(row));
  if (outcome.result != ImageEditResult::kDone) return ShowRefusal(outcome);
  // With a preselection, the selection stays on the same row index, which now holds the next
  // image. Without one, the selection is cleared.
  list_->setCurrentRow(preselected_ >= 0 ? row : -1);
}

}  // namespace velk

/*
 * Lists the document's palette as swatch rows and uses one TfColourEdit for both Add and Edit,
 * with every change going through the document. Fill rebuilds the rows from ColourPalette when the
 * dialog is shown and on each Changed signal. The Remove button is created disabled.
 */
#include "assets/tf_colour_style.h"

#include <QListWidget>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

#include "assets/colour_row_delegate.h"
#include "assets/tf_colour_edit.h"
#include "editor/edit_document.h"

namespace velk {
namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 408;
constexpr int kButtonWidth = 81;
// The buttons sit 8 pixels from the right edge, at 405 − 81 − 8 = 316. The list fills the rest
// with 8-pixel margins, making it 300 wide.
constexpr int kButtonLeft = kWidth - kButtonWidth - 8;

}  // namespace

TfColourStyle::TfColourStyle(EditDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  setObjectName("ColourStyle");
  setWindowTitle("ColourStyle");
  setFixedSize(kWidth, kHeight);
  list_ = new QListWidget(this);
  list_->setObjectName("colours");
  list_->setAccessibleName("Colours");
  list_->setGeometry(8, 8, kButtonLeft - 16, kHeight - 16);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new ColourRowDelegate(list_));

  add_ = new QPushButton("Add...", this);
  remove_ = new QPushButton("Remove", this);
  edit_ = new QPushButton("Edit...", this);
  int y = 8;
  for (QPushButton* button : {add_, remove_, edit_}) {
    button->setGeometry(kButtonLeft, y, kButtonWidth, 25);
    button->setAutoDefault(false);
    y += 33;
  }
  remove_->setEnabled(false);
  connect(add_, &QPushButton::clicked, this, &TfColourStyle::Add);
  connect(edit_, &QPushButton::clicked, this, &TfColourStyle::Edit);

  editor_ = new TfColourEdit(this);
  // An undo or redo while the list is open shows at once.
  connect(&document_, &EditDocument::Changed, this, &TfColourStyle::Fill);
}

void TfColourStyle::showEvent(QShowEvent* event) {
  Fill();
  QDialog::showEvent(event);
}

void TfColourStyle::Fill() {
  const Palette palette = document_.ColourPalette();
  // Capping the count at kPaletteSize means the list never has more rows than kPaletteSize.
  const int count = static_cast<int>(std::min<size_t>(palette.count, kPaletteSize));
  const int selected = list_->currentRow();
  list_->clear();
  for (int i = 0; i < count; ++i) {
    // Row labels count from 1, so index 0 is Color 1.
    auto* item = new QListWidgetItem("Color " + QString::number(i + 1), list_);
    item->setData(ColourRowDelegate::kColourRole, palette.colours[static_cast<size_t>(i)]);
  }
  // The previous row is kept when still in range. A previous row of -1 leaves nothing selected.
  if (selected < count) list_->setCurrentRow(selected);
}

void TfColourStyle::Add() {
  // A refusal is shown as its text, and no editor opens.
  if (const std::optional<std::string> refusal = document_.AddColourRefusal()) {
    QMessageBox::information(this, windowTitle(), QString::fromStdString(*refusal));
    return;
  }
  editor_->StartAdd();
  // Only Ok adds a colour. Fill runs either way, and the last row is then selected, which after
  // Cancel is the existing last colour.
  if (editor_->exec() == QDialog::Accepted) document_.AddColour(editor_->Word());
  Fill();
  list_->setCurrentRow(list_->count() - 1);
}

void TfColourStyle::Edit() {
  const QListWidgetItem* item = list_->currentItem();
  // Editing needs a current row that is also selected.
  if (!item || !item->isSelected()) return;
  const int row = list_->row(item);
  // The editor starts from that row's word, and Ok writes the new word back to the same index.
  editor_->StartEdit(document_.ColourPalette().colours[static_cast<size_t>(row)]);
  if (editor_->exec() == QDialog::Accepted) document_.EditColour(static_cast<size_t>(row), editor_->Word());
  list_->viewport()->update();
}

}  // namespace velk

/*
 * Builds the Swap Page window with two page boxes and a default Swap button. Ask runs it modally
 * and turns the two box indices into page numbers 1 to 10.
 */
#include "editor/tf_swap_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace velk {

TfSwapPage::TfSwapPage(QWidget* parent) : QDialog(parent) {
  setObjectName("TfSwapPage");
  setWindowTitle("Swap Page");
  auto* row = new QHBoxLayout(this);
  first_ = new QComboBox(this);
  second_ = new QComboBox(this);
  for (QComboBox* box : {first_, second_}) {
    // Index i holds page i + 1, which Ask relies on when it adds 1.
    for (int page = 1; page <= 10; ++page) box->addItem(QString::number(page));
    row->addWidget(box);
  }
  first_->setAccessibleName("First page");
  second_->setAccessibleName("Second page");
  // The second box starts at page 2, so the preset pair differs and Swap works at once.
  second_->setCurrentIndex(1);
  swap_ = new QPushButton("Swap", this);
  // As the default button, Enter presses Swap, which still goes through SwapClicked's check.
  swap_->setDefault(true);
  row->addWidget(swap_);
  connect(swap_, &QPushButton::clicked, this, &TfSwapPage::SwapClicked);
}

void TfSwapPage::SwapClicked() {
  if (first_->currentIndex() != second_->currentIndex()) accept();
}

std::optional<std::pair<int, int>> TfSwapPage::Ask() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  // Example: indices 0 and 3 give pages 1 and 4.
  return std::pair(first_->currentIndex() + 1, second_->currentIndex() + 1);
}

}  // namespace velk

/*
 * Builds a modeless Find dialog that only gathers the search text, the whole-word and case flags
 * and the direction, leaving the search to whoever listens to its FindNext signal. Start fills in
 * and selects the text and brings the dialog forward, and the listener reads the getters when Find
 * Next fires. Find Next can be pressed only while the text box holds something.
 */
#include "logic/logic_find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velk {

LogicFindDialog::LogicFindDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      whole_word_(new QCheckBox("Match &whole word only", this)),
      match_case_(new QCheckBox("Match &case", this)),
      down_(new QRadioButton("&Down", this)) {
  setWindowTitle("Find");
  setModal(false);
  auto* find_what = new QLabel("Fi&nd what:", this);
  find_what->setBuddy(text_);
  auto* direction = new QGroupBox("Direction", this);
  auto* up = new QRadioButton("&Up", direction);
  // Reparenting Down into the group box beside Up makes the two one exclusive pair, since Qt's
  // radio buttons exclude only siblings under the same parent.
  down_->setParent(direction);
  down_->setChecked(true);
  auto* directions = new QHBoxLayout(direction);
  directions->addWidget(up);
  directions->addWidget(down_);
  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  QPushButton* find_next = buttons->addButton("&Find Next", QDialogButtonBox::ActionRole);
  find_next->setDefault(true);
  // Disabled until there is text: the textChanged connection below toggles it, and Start's setText
  // also emits textChanged, so a non-empty starting text enables it.
  find_next->setEnabled(false);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(find_next, &QPushButton::clicked, this, &LogicFindDialog::FindNext);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(text_, &QLineEdit::textChanged, find_next, [find_next](const QString& text) { find_next->setEnabled(!text.isEmpty()); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(find_what, 0, 0);
  grid->addWidget(text_, 0, 1, 1, 2);
  grid->addWidget(whole_word_, 1, 0, 1, 2);
  grid->addWidget(match_case_, 2, 0, 1, 2);
  // The direction box sits in column 2 over rows 1 and 2, and the button column spans all three
  // rows on the right.
  grid->addWidget(direction, 1, 2, 2, 1);
  grid->addWidget(buttons, 0, 3, 3, 1);
}

// The text is selected so that typing replaces it, and raise and activateWindow bring forward a
// dialog that is already shown.
void LogicFindDialog::Start(const QString& text) {
  text_->setText(text);
  text_->selectAll();
  text_->setFocus();
  show();
  raise();
  activateWindow();
}

QString LogicFindDialog::text() const { return text_->text(); }
bool LogicFindDialog::whole_word() const { return whole_word_->isChecked(); }
bool LogicFindDialog::match_case() const { return match_case_->isChecked(); }
// Down starts checked, so a fresh dialog searches forward.
bool LogicFindDialog::forward() const { return down_->isChecked(); }

}  // namespace velk

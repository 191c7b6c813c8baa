/*
 * Shows one bus's CAN channels from the logic text in a grid and lets the user add, edit, delete
 * and import them, writing the result back on Ok. Load reads the bus's channel lines into list_,
 * and Refresh rebuilds every grid row from list_. Add and EditRow go through editor_, and
 * ImportDbc reads a DBC file and lets importer_ change list_ in place. WriteBack writes the whole
 * list into the text's current lines and then accepts, while DeleteSelected changes the text at
 * once. Load, directly or through Run, has to come before any action, since it sets text_ and
 * list_.
 */
#include "can/tf_can_list.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <sstream>

#include "can/channel_editor.h"
#include "can/dbc_reader.h"
#include "can/tf_can_edit.h"
#include "can/tf_import_dbc.h"

namespace velk {
namespace {

// Built once from kCanChannels and shared by Load's unlisted-lines notice and Add's refusal.
const QString kListFull = QString("The channel list holds at most %1 channels.").arg(kCanChannels);

}  // namespace

TfCanList::TfCanList(Log& log, Placement placement, QWidget* parent)
    : QDialog(parent),
      log_(log),
      choose_file_([this] { return QFileDialog::getOpenFileName(this, "DBC", {}, "DBC files (*.dbc);;All files (*)"); }),
      grid_(new QTableWidget(this)),
      editor_(new TfCanEdit(this)),
      importer_(new Tf_ImportDBC(log, this)) {
  setObjectName("TfCanList");
  setWindowTitle("CAN1_CHANNEL");
  // This runs after editor_ and importer_ are built in the initializer list, because SetInform
  // forwards the callback to both of them.
  SetInform([this](const QString& text) { QMessageBox::information(this, windowTitle(), text); });
  move(placement.left, placement.top);
  resize(1000, 420);
  grid_->setColumnCount(static_cast<int>(kCanGridHeaders.size()));
  QStringList headers;
  // The string_view is converted with its explicit length, because its data need not end in a null
  // character.
  for (const std::string_view header : kCanGridHeaders) headers << QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
  grid_->setHorizontalHeaderLabels(headers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are never edited in place, and every change goes through the editor dialog via the
  // activated connection below.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->hide();
  // A double-click edits a row, and so does Enter for a keyboard user.
  connect(grid_, &QTableWidget::activated, this, [this](const QModelIndex& index) { EditRow(index.row()); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  // Each entry pairs a button text with the member it runs, and a null member stands for Close,
  // which is connected to reject.
  const std::pair<const char*, void (TfCanList::*)()> actions[] = {{"Ok", &TfCanList::WriteBack},
                                                                    {"Close", nullptr},
                                                                    {"Add", &TfCanList::Add},
                                                                    {"Delete", &TfCanList::DeleteSelected},
                                                                    {"DBC", &TfCanList::ImportDbc}};
  for (const auto& [text, action] : actions) {
    auto* button = new QPushButton(text, this);
    // In a QDialog, push buttons are auto-default, so Enter would click one; with this off, Enter
    // reaches the grid's activated signal.
    button->setAutoDefault(false);
    buttons->addWidget(button);
    if (action) connect(button, &QPushButton::clicked, this, action);
    else connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }
  buttons->addStretch();
  column->addLayout(buttons);
}

// Looks up a button by its text among the dialog's direct children, and returns the first button
// found when no text matches.
QPushButton& TfCanList::button(const QString& text) {
  for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (button->text() == text) return *button;
  return *findChild<QPushButton*>();
}

// One callback is shared by the list, the editor and the importer: it is copied for the first two
// and moved into the importer last.
void TfCanList::SetInform(CanInform inform) {
  inform_ = inform;
  editor_->SetInform(inform);
  importer_->SetInform(std::move(inform));
}

// Returns exec's result, which is 1 (Accepted) when WriteBack closes the dialog and 0 when Close
// rejects it.
int TfCanList::Run(size_t bus, const LogicTextAccess& text) {
  Load(bus, text);
  return exec();
}

void TfCanList::Load(size_t bus, const LogicTextAccess& text) {
  text_ = text;
  list_ = ReadCanChannels(text_.lines(), bus);
  const std::string_view keyword = ChannelKeyword(bus);
  setWindowTitle(QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size())));
  Refresh();
  // Channel lines beyond the list's capacity are reported once on load, and the dialog still opens
  // with the entries that fit.
  if (list_.unlisted > 0)
    inform_(QString("%1 more channel lines of %2 are not listed: %3. They stay in the text as they are.")
                .arg(list_.unlisted)
                .arg(windowTitle())
                .arg(kListFull));
}

void TfCanList::Refresh() {
  // Every row is rebuilt from list_, and setItem replaces the items left from the previous
  // Refresh.
  grid_->setRowCount(static_cast<int>(list_.entries.size()));
  // A list without entries has no rows at all, not even the header.
  grid_->horizontalHeader()->setVisible(!list_.entries.empty());
  for (size_t row = 0; row < list_.entries.size(); ++row) {
    // CanGridRow gives 16 cell texts per entry, one for each grid column.
    const std::array<std::string, 16> cells = CanGridRow(list_.bus, list_.entries[row]);
    for (size_t column = 0; column < cells.size(); ++column)
      grid_->setItem(static_cast<int>(row), static_cast<int>(column),
                     new QTableWidgetItem(QString::fromStdString(cells[column])));
  }
}

void TfCanList::Add() {
  TCAN_CH_Def record = DefaultCanChannel();
  // Two limits are checked before the editor opens: the number of entries, and the next instance
  // number. This keeps the user from filling in a record that cannot be added.
  if (list_.entries.size() >= kCanChannels || NextCanInstance(list_) > static_cast<int32_t>(kCanChannels)) {
    inform_(kListFull);
    return;
  }
  // The record is a local default, so anything other than 1 from Edit simply drops it.
  if (editor_->Edit(record, true) != 1) return;
  // If AddCanChannel refuses the record, the grid is left as it was.
  if (!AddCanChannel(list_, record)) return;
  Refresh();
  grid_->selectRow(static_cast<int>(list_.entries.size()) - 1);
}

void TfCanList::EditRow(int row) {
  if (row < 0 || row >= static_cast<int>(list_.entries.size())) return;
  TCAN_CH_Def& record = list_.entries[static_cast<size_t>(row)].record;
  // The editor works on the entry in place, so this copy restores it when the edit is cancelled.
  const TCAN_CH_Def kept = record;
  if (editor_->Edit(record, false) != 1) record = kept;
  Refresh();
  // Refresh recreated the items, so the edited row is selected again.
  grid_->selectRow(row);
}

void TfCanList::DeleteSelected() {
  const int row = grid_->currentRow();
  // A selected item is required too, because currentRow can point at a row that is not selected.
  if (row < 0 || row >= static_cast<int>(list_.entries.size()) || grid_->selectedItems().isEmpty()) return;
  // This is read before DeleteCanChannel removes the entry. A negative line marks an entry with no
  // line in the text, and then the text is left alone.
  const bool in_text = list_.entries[static_cast<size_t>(row)].line >= 0;
  std::vector<std::string> lines = text_.lines();
  // DeleteCanChannel changes both the copied lines and list_.
  DeleteCanChannel(lines, list_, static_cast<size_t>(row));
  // The line is commented out at once, whatever closes the list.
  if (in_text) text_.replace(lines);
  Refresh();
}

void TfCanList::ImportDbc() {
  const QString path = choose_file_();
  // An empty path means the file dialog was cancelled.
  if (path.isEmpty()) return;
  std::ostringstream diagnostics;
  const std::optional<DbcDatabase> dbc = ReadDbcFile(path.toStdString(), diagnostics);
  // Diagnostics are reported even when reading fails, so the log shows why nothing was imported.
  ReportCanDiagnostics(log_, diagnostics.str());
  if (!dbc || dbc->signals.empty()) return;
  // The importer adds to list_ directly, and the grid is refreshed whether or not it imported
  // anything.
  importer_->Run(*dbc, list_);
  Refresh();
}

void TfCanList::WriteBack() {
  std::vector<std::string> lines = text_.lines();
  // The list is written into a fresh copy of the text's current lines, so a Delete already applied
  // to the text is kept.
  WriteBackCanChannels(lines, list_);
  text_.replace(lines);
  accept();
}

}  // namespace velk

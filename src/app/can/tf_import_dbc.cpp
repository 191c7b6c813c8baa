/*
 * Shows a DBC database's signals one row each, lets the user tick the ones that map to a channel,
 * and adds the ticked ones to a channel list. Load builds the rows and uses MapDbcSignal to decide
 * whether a row can be ticked or is greyed with a reason. Filter hides rows by name, and ToggleAll
 * and the header box act only on visible, tickable rows. Import turns the ticks into a vector
 * indexed by signal and passes it to ImportDbcSignals. Load keeps pointers to the database and the
 * list, so both have to outlive the dialog's use of them. ReportCanDiagnostics sends reader or
 * import diagnostics to stderr and to the log.
 */
#include "can/tf_import_dbc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iostream>
#include <sstream>

#include "can/channel_list.h"
#include "can/dbc_import.h"
#include "model/log.h"

namespace velk {
namespace {

// Column indices shared by the grid's setup, Load and the tick handlers.
enum Column { kTick = 0, kName = 1, kId = 2, kReason = 3 };

// Header texts for the tick column, picked by ShowHeaderBox.
const QString kUnticked = QString::fromUtf8("\u2610");
const QString kTicked = QString::fromUtf8("\u2611");

}  // namespace

// The text goes to stderr whole and to the log one line at a time, so an empty string adds no log
// line.
void ReportCanDiagnostics(Log& log, const std::string& diagnostics) {
  std::cerr << diagnostics;
  std::istringstream lines(diagnostics);
  for (std::string line; std::getline(lines, line);) log.AppendLog(line);
}

Tf_ImportDBC::Tf_ImportDBC(Log& log, QWidget* parent)
    : QDialog(parent), log_(log), grid_(new QTableWidget(this)), filter_(new QLineEdit(this)) {
  setObjectName("Tf_ImportDBC");
  setWindowTitle("Import DBC");
  SetInform([this](const QString& text) { QMessageBox::information(this, windowTitle(), text); });
  resize(640, 600);
  filter_->setPlaceholderText("Filter");
  filter_->setAccessibleName("Filter");
  filter_->setClearButtonEnabled(true);
  connect(filter_, &QLineEdit::textChanged, this, &Tf_ImportDBC::Filter);
  grid_->setColumnCount(4);
  grid_->setHorizontalHeaderLabels({kUnticked, "Signal", "ID", "Not importable"});
  grid_->horizontalHeaderItem(kTick)->setToolTip("Tick or clear all (Ctrl+T)");
  // The header box for a keyboard user; Space ticks the current row's box.
  auto* toggle_all = new QAction("Tick or clear all", this);
  toggle_all->setShortcut(QKeySequence("Ctrl+T"));
  connect(toggle_all, &QAction::triggered, this, &Tf_ImportDBC::ToggleAll);
  addAction(toggle_all);
  grid_->setColumnWidth(kTick, 28);
  grid_->setColumnWidth(kName, 200);
  grid_->setColumnWidth(kId, 90);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Clicking the tick column's header toggles all visible boxes.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section == kTick) ToggleAll();
  });
  // Ticking or clearing a box selects its row.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != kTick) return;
    grid_->selectRow(item->row());
    // Every tick change recomputes the header box.
    ShowHeaderBox();
  });

  auto* column = new QVBoxLayout(this);
  column->addWidget(filter_);
  column->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  auto* import = new QPushButton("Import", this);
  auto* close = new QPushButton("Close", this);
  buttons->addStretch();
  buttons->addWidget(import);
  buttons->addWidget(close);
  column->addLayout(buttons);
  connect(import, &QPushButton::clicked, this, &Tf_ImportDBC::Import);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

int Tf_ImportDBC::Run(const DbcDatabase& dbc, CanChannelList& list) {
  Load(dbc, list);
  return exec();
}

void Tf_ImportDBC::Load(const DbcDatabase& dbc, CanChannelList& list) {
  dbc_ = &dbc;
  list_ = &list;
  // itemChanged is blocked while items are created, so the row-selecting handler does not fire;
  // ShowHeaderBox is called once at the end instead.
  const QSignalBlocker blocker(grid_);
  filter_->clear();
  grid_->setRowCount(static_cast<int>(dbc.signals.size()));
  for (size_t i = 0; i < dbc.signals.size(); ++i) {
    const DbcSignal& s = dbc.signals[i];
    const DbcMessage& m = dbc.messages[s.message];
    const SignalChannel mapped = MapDbcSignal(dbc, i);
    const int row = static_cast<int>(i);
    auto* tick = new QTableWidgetItem;
    auto* name = new QTableWidgetItem(QString::fromStdString(s.name));
    // Shows the written id when the message's id does not fit.
    const uint32_t id = m.id_fits ? m.id : m.written_id;
    auto* id_item = new QTableWidgetItem(QString::fromStdString(HexText(id, m.extended ? 8 : 3)));
    auto* reason = new QTableWidgetItem(QString::fromStdString(mapped.reason));
    if (mapped.channel) {
      tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      tick->setCheckState(Qt::Unchecked);
    } else {
      // Greyed, with no box to tick in vain; the reason says why.
      for (QTableWidgetItem* item : {tick, name, id_item, reason}) {
        // Without ItemIsEnabled the row is drawn greyed, and without ItemIsUserCheckable it has no
        // box.
        item->setFlags(Qt::ItemIsSelectable);
        item->setToolTip(reason->text());
      }
    }
    grid_->setItem(row, kTick, tick);
    grid_->setItem(row, kName, name);
    grid_->setItem(row, kId, id_item);
    grid_->setItem(row, kReason, reason);
  }
  ShowHeaderBox();
}

void Tf_ImportDBC::Filter(const QString& text) {
  for (int row = 0; row < grid_->rowCount(); ++row)
    grid_->setRowHidden(row, !grid_->item(row, kName)->text().contains(text, Qt::CaseInsensitive));
  ShowHeaderBox();
}

void Tf_ImportDBC::ToggleAll() {
  // Clears all only when every visible, tickable row is ticked; otherwise ticks them all. If there
  // are none, nothing changes.
  bool all_ticked = true;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const QTableWidgetItem* tick = grid_->item(row, kTick);
    if (!grid_->isRowHidden(row) && (tick->flags() & Qt::ItemIsUserCheckable) && tick->checkState() != Qt::Checked)
      all_ticked = false;
  }
  {
    // Signals are blocked so itemChanged does not select each row in turn; that is why the
    // viewport repaint and header update are done by hand.
    const QSignalBlocker blocker(grid_);
    for (int row = 0; row < grid_->rowCount(); ++row) {
      QTableWidgetItem* tick = grid_->item(row, kTick);
      if (!grid_->isRowHidden(row) && (tick->flags() & Qt::ItemIsUserCheckable))
        tick->setCheckState(all_ticked ? Qt::Unchecked : Qt::Checked);
    }
  }
  grid_->viewport()->update();
  ShowHeaderBox();
}

void Tf_ImportDBC::ShowHeaderBox() {
  bool any = false;
  bool all = true;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const QTableWidgetItem* tick = grid_->item(row, kTick);
    if (grid_->isRowHidden(row) || !(tick->flags() & Qt::ItemIsUserCheckable)) continue;
    any = true;
    all = all && tick->checkState() == Qt::Checked;
  }
  // Ticked only when at least one visible row is tickable and all such rows are ticked.
  grid_->horizontalHeaderItem(kTick)->setText(any && all ? kTicked : kUnticked);
}

void Tf_ImportDBC::Import() {
  if (!dbc_ || !list_) return;
  // Row i is signal i, as Load built them, so rows hidden by the filter still count when ticked.
  std::vector<bool> ticked(dbc_->signals.size(), false);
  for (int row = 0; row < grid_->rowCount(); ++row)
    ticked[static_cast<size_t>(row)] = grid_->item(row, kTick)->checkState() == Qt::Checked;
  std::ostringstream diagnostics;
  const size_t before = list_->entries.size();
  ImportDbcSignals(*list_, *dbc_, ticked, diagnostics);
  ReportCanDiagnostics(log_, diagnostics.str());
  // For example, 5 ticked and 3 added gives "2 of 5 ticked signals were not imported".
  const size_t wanted = static_cast<size_t>(std::count(ticked.begin(), ticked.end(), true));
  const size_t added = list_->entries.size() - before;
  if (added < wanted)
    inform_(QString("%1 of %2 ticked signals were not imported: the channel list holds at most %3 channels.")
                .arg(wanted - added)
                .arg(wanted)
                .arg(kCanChannels));
  // The dialog closes as accepted even when only some signals were added.
  accept();
}

}  // namespace velk

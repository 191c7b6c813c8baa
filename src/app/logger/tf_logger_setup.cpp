/*
 * Builds and runs the logger setup dialog: the Enable picker, the memory label and the buttons
 * above a table of logger items backed by LoggerItemModel. Each non-spontaneous show reads the
 * logic text through text_ and parses it into the grid. It also fills the Enable picker from the
 * device's enable link. Enable changes go straight to the document's undo stack, tagged with the
 * showing counter. Grid edits stay in the model until Ok writes them into a copy of the read lines
 * and passes that copy to text_.replace. Reads and writes of the project are done under
 * document_.model()'s lock.
 */
#include "logger/tf_logger_setup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <mutex>

#include "editor/commands/logger_enable_command.h"
#include "editor/edit_document.h"
#include "logger/logger_cell_delegate.h"
#include "logger/logger_grid.h"
#include "logger/logger_item_model.h"
#include "logger/logger_memory.h"
#include "logger/source_picker_boxes.h"
#include "logger/tf_log_select.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

// Name, Unit, Rate, Type, Input, Decimal, Min, Max; Comment takes the rest.
constexpr std::array<int, 8> kColumnWidths = {150, 70, 50, 50, 130, 60, 90, 90};

// The button is created without a parent and becomes a child of the dialog once `row` is installed
// in the dialog's layout.
QPushButton* AddButton(QHBoxLayout& row, const char* text) {
  auto* button = new QPushButton(text);
  // Enter belongs to the grid's text boxes, never to a button of the window.
  button->setAutoDefault(false);
  row.addWidget(button);
  return button;
}

}  // namespace

TfLoggerSetup::TfLoggerSetup(EditDocument& document, LogicTextAccess text, QWidget* parent)
    : QDialog(parent), document_(document), text_(std::move(text)) {
  setObjectName("LoggerSetup");
  setWindowTitle("Logger Setup");
  resize(980, 460);

  auto* top = new QHBoxLayout;
  auto* enable_label = new QLabel("Enable");
  enable_ = new SourcePickerBoxes("Enable");
  // The label's buddy is the name list, so focus given to the label moves to that list.
  enable_label->setBuddy(&enable_->names());
  // Shows the label for a rate of zero until the model's first Refreshed signal.
  memory_ = new QLabel(QString::fromStdString(RamSizeLabel(0)));
  memory_->setObjectName("memory");
  top->addWidget(enable_label);
  top->addWidget(enable_);
  top->addSpacing(16);
  top->addWidget(memory_);
  top->addStretch();
  QPushButton* ok = AddButton(*top, "Ok");
  QPushButton* close = AddButton(*top, "Close");
  QPushButton* add = AddButton(*top, "Add");
  QPushButton* remove = AddButton(*top, "Delete");

  // The model receives both the project and its lock, and is owned by the dialog.
  items_ = new LoggerItemModel(document_.project(), document_.model(), this);
  grid_ = new QTableView;
  grid_->setObjectName("items");
  grid_->setAccessibleName("Logger items");
  grid_->setModel(items_);
  grid_->setItemDelegate(new LoggerCellDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editors open on a double-click or F2 only, through EditCell.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Sets widths for the first eight columns; the stretched last section takes whatever width
  // remains.
  for (size_t column = 0; column < kColumnWidths.size(); ++column)
    grid_->setColumnWidth(static_cast<int>(column), kColumnWidths[column]);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_);

  // A single pop-up, parented to the dialog, is reused for every Input cell.
  input_select_ = new TfLogSelect(document_, this);

  connect(ok, &QPushButton::clicked, this, &TfLoggerSetup::Ok);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, &TfLoggerSetup::Add);
  connect(remove, &QPushButton::clicked, this, &TfLoggerSetup::Delete);
  connect(enable_, &SourcePickerBoxes::Chosen, this, &TfLoggerSetup::SetEnable);
  connect(grid_, &QTableView::doubleClicked, this, &TfLoggerSetup::EditCell);
  auto* edit_key = new QShortcut(QKeySequence(Qt::Key_F2), grid_);
  // With WidgetShortcut, F2 opens an editor only while the grid itself has focus.
  edit_key->setContext(Qt::WidgetShortcut);
  connect(edit_key, &QShortcut::activated, this, [this] { EditCell(grid_->currentIndex()); });
  // The memory label is rewritten from the model's bytes per second each time the model refreshes.
  connect(items_, &LoggerItemModel::Refreshed, this,
          [this] { memory_->setText(QString::fromStdString(RamSizeLabel(items_->bytes_per_second()))); });
}

// A text box still open is committed when the closing dialog takes its focus
// away; the grid's refresh must not reach this window half destroyed.
TfLoggerSetup::~TfLoggerSetup() { disconnect(items_, nullptr, this, nullptr); }

void TfLoggerSetup::showEvent(QShowEvent* event) {
  // A window restored after it was minimised shows again on its own: the
  // grid's unsaved edits stay.
  if (!event->spontaneous()) Read();
  QDialog::showEvent(event);
}

void TfLoggerSetup::Read() {
  // A missing `lines` accessor reads as empty text. lines_ is kept so that Ok writes back into the
  // same text that was read.
  lines_ = text_.lines ? text_.lines() : std::vector<std::string>{};
  // Each showing gets its own number, which SetEnable passes to every LoggerEnableCommand it
  // pushes.
  ++showing_;
  LoggerList list;
  SourcePicker enable = EnableSourcePicker();
  {
    std::lock_guard lock(document_.model());
    list = ReadLoggerText(document_.project(), lines_);
    const Link link = document_.project().device.logger_enable;
    // When the device has no enable link, the picker shows the name of DefaultLoggerEnable
    // instead.
    ShowSource(enable, SlotName(link.Empty() ? DefaultLoggerEnable() : link));
  }
  enable_->Show(std::move(enable));
  // The refusal text is computed before the list is moved into the model.
  const std::string refusal = LoggerRefusalText(list);
  // Resetting the grid also closes an in-place editor left open.
  items_->Reset(std::move(list));
  if (refusal.empty()) return;
  // Told once the window stands, over it.
  QTimer::singleShot(0, this, [this, refusal] {
    QMessageBox::information(this, windowTitle(), QString::fromStdString(refusal));
  });
}

void TfLoggerSetup::SetEnable() {
  Link before;
  Link after;
  {
    std::lock_guard lock(document_.model());
    before = document_.project().device.logger_enable;
    after = EnableSourceLink(document_.project(), enable_->picker());
  }
  // A choice that does not resolve, or one that picks the input already set, pushes no undo step.
  if (after.Empty() || after == before) return;
  // The undo stack takes ownership of the command, and pushing it also runs the command's redo.
  document_.undo_stack().push(new LoggerEnableCommand(document_, before, after, showing_));
}

void TfLoggerSetup::Ok() {
  // `written` is a copy, so lines_ keeps the text as it was read while WriteBackLogger edits the
  // copy.
  std::vector<std::string> written = lines_;
  {
    std::lock_guard lock(document_.model());
    WriteBackLogger(document_.project(), written, items_->list());
  }
  // Without a `replace` accessor nothing is written, but the dialog still closes as accepted.
  if (text_.replace) text_.replace(written);
  accept();
}

void TfLoggerSetup::Add() {
  // A false return is taken to mean the logger table is full; in that case the grid stays as it
  // was.
  if (!items_->AddItem()) {
    QMessageBox::information(this, windowTitle(), QString::fromUtf8(kLoggerTableFullText));
    return;
  }
  // The new item is the last row.
  grid_->selectRow(items_->rowCount() - 1);
}

void TfLoggerSetup::Delete() {
  const QModelIndexList rows = grid_->selectionModel()->selectedRows();
  // Selection is single, so there is at most one selected row; with nothing selected, nothing is
  // deleted.
  if (!rows.isEmpty()) items_->DeleteItem(rows.front().row());
}

void TfLoggerSetup::EditCell(const QModelIndex& index) {
  if (!index.isValid()) return;
  // The column decides what happens: Input opens the pop-up, kNone columns are not editable, and
  // any other kind opens the delegate's in-place editor.
  switch (CellEditorOf(static_cast<LoggerColumn>(index.column()))) {
    case LoggerCellEditor::kInputSelect: ChooseInput(index); return;
    case LoggerCellEditor::kNone: return;
    default: grid_->edit(index);
  }
}

void TfLoggerSetup::ChooseInput(const QModelIndex& index) {
  const QRect cell = grid_->visualRect(index);
  // The point is one pixel below the cell's bottom-left, in screen coordinates, so the pop-up does
  // not cover the cell.
  const QPoint below = grid_->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
  // SetInput always runs; after Close or Escape, Choose returns the cell's current input, so the
  // same value is written back.
  items_->SetInput(index.row(), input_select_->Choose(items_->InputOf(index.row()), below));
}

}  // namespace velk

/*
 * Holds the working logger item list and a cache of every cell's text as a Qt table model. Each
 * change edits the list and the cache between the matching begin and end notifications, so the
 * view never sees the two differ in size. Refresh then chooses the data types again and rereads
 * every cell under the model lock, and the view is told that the whole grid changed. data serves
 * the cached texts, plus the entry indexes the delegate's drop-downs select, and setData passes a
 * value to the logger function of the column's editor kind, which may refuse it.
 */
#include "logger/logger_item_model.h"

#include "logger/logger_grid.h"

namespace velk {
namespace {

// Refresh indexes the nine-wide cell rows up to this count, so the titles must not number more
// than nine.
constexpr int kColumns = static_cast<int>(kLoggerColumnTitles.size());

LoggerColumn ColumnOf(const QModelIndex& index) { return static_cast<LoggerColumn>(index.column()); }

}  // namespace

LoggerItemModel::LoggerItemModel(const Project& project, std::mutex& model, QObject* parent)
    : QAbstractTableModel(parent), project_(project), model_(model) {}

void LoggerItemModel::Reset(LoggerList list) {
  beginResetModel();
  list_ = std::move(list);
  // One empty row of texts per item, made inside the reset so that rowCount and the cache agree;
  // Refresh fills the texts afterwards.
  cells_.assign(list_.items.size(), {});
  endResetModel();
  Refresh();
}

bool LoggerItemModel::AddItem() {
  // The view must hear of the row before it is there.
  if (list_.items.size() >= kMaxLoggerItems) return false;
  const int row = rowCount();
  beginInsertRows({}, row, row);
  {
    std::lock_guard lock(model_);
    // AddLoggerItem is given the project, so it runs under the model lock.
    AddLoggerItem(project_, list_);
  }
  cells_.emplace_back();
  endInsertRows();
  Refresh();
  return true;
}

void LoggerItemModel::DeleteItem(int row) {
  // Out-of-range rows are ignored before any removal is announced.
  if (!ItemAt(row)) return;
  beginRemoveRows({}, row, row);
  DeleteLoggerItem(list_, static_cast<size_t>(row));
  // The cached row goes with the item, so the cache stays row for row with the items.
  cells_.erase(cells_.begin() + row);
  endRemoveRows();
  Refresh();
}

void LoggerItemModel::SetInput(int row, Link input) {
  LoggerListItem* item = ItemAt(row);
  if (!item) return;
  item->item.input = input;
  Refresh();
}

Link LoggerItemModel::InputOf(int row) const {
  // Out-of-range rows give a default Link.
  return row >= 0 && row < rowCount() ? list_.items[static_cast<size_t>(row)].item.input : Link{};
}

int LoggerItemModel::rowCount(const QModelIndex& parent) const {
  // Flat table: only the root has rows.
  return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
}

int LoggerItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant LoggerItemModel::data(const QModelIndex& index, int role) const {
  // A row past the end, such as one from an index kept across a removal, has no value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return cells_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  if (role != Qt::EditRole) return {};
  const LoggerItem& item = list_.items[static_cast<size_t>(index.row())].item;
  switch (CellEditorOf(ColumnOf(index))) {
    case LoggerCellEditor::kRateList: return LoggerRateIndex(item.rate);
    case LoggerCellEditor::kDecimalList: return static_cast<int>(item.decimal);
    // A text cell's edit value is the displayed text, so the text box opens with what the cell
    // shows.
    default: return data(index, Qt::DisplayRole);
  }
}

QVariant LoggerItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  return QString::fromUtf8(kLoggerColumnTitles[static_cast<size_t>(section)]);
}

Qt::ItemFlags LoggerItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const LoggerCellEditor editor = CellEditorOf(ColumnOf(index));
  // Input cells are changed only through SetInput, never in place.
  const bool in_place = editor != LoggerCellEditor::kNone && editor != LoggerCellEditor::kInputSelect;
  return in_place ? flags | Qt::ItemIsEditable : flags;
}

bool LoggerItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the edit role of an existing row is accepted; anything else returns false without a
  // refresh.
  LoggerListItem* item = index.isValid() && role == Qt::EditRole ? ItemAt(index.row()) : nullptr;
  if (!item) return false;
  bool taken = false;
  switch (CellEditorOf(ColumnOf(index))) {
    case LoggerCellEditor::kTextBox:
      taken = TypeLoggerCell(*item, ColumnOf(index), value.toString().toStdString());
      break;
    case LoggerCellEditor::kRateList: taken = ChooseLoggerRate(*item, value.toInt()); break;
    case LoggerCellEditor::kDecimalList: taken = ChooseLoggerDecimal(*item, value.toInt()); break;
    default: break;
  }
  // A refused text shows the cell as it was.
  Refresh();
  return taken;
}

void LoggerItemModel::Refresh() {
  {
    // Types and texts are read in one hold of the lock; the signals go out after it is released,
    // so their slots never run with the lock held.
    std::lock_guard lock(model_);
    bytes_per_second_ = ChooseLoggerDataTypes(list_);
    for (size_t row = 0; row < list_.items.size(); ++row)
      for (int column = 0; column < kColumns; ++column)
        cells_[row][static_cast<size_t>(column)] = QString::fromStdString(
            LoggerCellText(project_, list_.items[row], static_cast<LoggerColumn>(column)));
  }
  // With no rows there is no range to announce, so only Refreshed is sent.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
  Q_EMIT Refreshed();
}

LoggerListItem* LoggerItemModel::ItemAt(int row) {
  // The pointer points into the item vector and lasts only until items are added or deleted.
  return row >= 0 && row < rowCount() ? &list_.items[static_cast<size_t>(row)] : nullptr;
}

}  // namespace velk

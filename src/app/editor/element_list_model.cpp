/*
 * Holds the element list's rows for Qt views: rows_ keeps one ElementRowLook per entry of
 * state.rows, and each entry maps a list row to an element index on the current page. Rebuild
 * resets the whole model, Refresh grows or shrinks it with row notifications and then rereads
 * every row, and RefreshLevels updates only rows whose level changed. data serves the label, the
 * kind icon and the whole look.
 */
#include "editor/element_list_model.h"

#include "editing/editor_state.h"
#include "editor/kind_icons.h"
#include "model/project.h"

namespace velk {
namespace {

ElementRowLook LookOfRow(const Project& project, const EditorState& state, size_t row) {
  const Page_Def& page = project.Page(state.page);
  const size_t index = state.rows[row];
  // An index at or past the page's count gives a default look instead of reading past the
  // elements.
  return index < page.count() ? RowLookOf(project, page.elements[index]) : ElementRowLook{};
}

}  // namespace

ElementListModel::ElementListModel(QObject* parent) : QAbstractListModel(parent) {}

void ElementListModel::Read(const Project& project, const EditorState& state) {
  rows_.clear();
  // When the page is out of range, the model stays empty.
  if (!PageInRange(state.page)) return;
  rows_.reserve(state.rows.size());
  for (size_t row = 0; row < state.rows.size(); ++row) rows_.push_back(LookOfRow(project, state, row));
}

void ElementListModel::Rebuild(const Project& project, const EditorState& state) {
  beginResetModel();
  Read(project, state);
  endResetModel();
}

void ElementListModel::Refresh(const Project& project, const EditorState& state) {
  const int before = rowCount();
  const int after = PageInRange(state.page) ? static_cast<int>(state.rows.size()) : 0;
  // Rows are removed from the front or added at the back only so that the count is announced
  // correctly. For example, going from 5 rows to 3 removes rows 0–1, then Read rewrites all 3 and
  // dataChanged covers them.
  if (after < before) {
    beginRemoveRows({}, 0, before - after - 1);
    rows_.erase(rows_.begin(), rows_.begin() + (before - after));
    endRemoveRows();
  } else if (after > before) {
    beginInsertRows({}, before, after - 1);
    rows_.resize(static_cast<size_t>(after));
    endInsertRows();
  }
  Read(project, state);
  if (after > 0) Q_EMIT dataChanged(index(0), index(after - 1));
}

void ElementListModel::RefreshLevels(const Project& project, const EditorState& state, int first, int last) {
  // When the sizes differ the row numbers would not match, so nothing is done; a Refresh is what
  // brings them back in step.
  if (!PageInRange(state.page) || state.rows.size() != rows_.size()) return;
  first = std::max(first, 0);
  last = std::min(last, rowCount() - 1);
  for (int row = first; row <= last; ++row) {
    ElementRowLook look = LookOfRow(project, state, static_cast<size_t>(row));
    auto& shown = rows_[static_cast<size_t>(row)];
    // Only rows whose level changed emit dataChanged, and only for kLookRole.
    if (look.level == shown.level) continue;
    shown.level = std::move(look.level);
    Q_EMIT dataChanged(index(row), index(row), {kLookRole});
  }
}

int ElementListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent has no child rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ElementListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ElementRowLook& look = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:  // what assistive technology reads
      return QString::fromStdString(look.label);
    case Qt::DecorationRole:
      return KindIcon(look.icon);
    case kLookRole:
      return QVariant::fromValue(look);
    default:
      return {};
  }
}

}  // namespace velk

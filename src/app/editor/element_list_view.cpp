#include "editor/element_list_view.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "editing/element_row_look.h"
#include "editor/element_list_model.h"
#include "editor/element_row_delegate.h"

namespace velk {

ElementListView::ElementListView(ElementListModel& model, QWidget* parent) : QListView(parent) {
  setModel(&model);
  setItemDelegate(new ElementRowDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAccessibleName("Elements");
}

void ElementListView::ShowSelectedRow(int row) {
  const QModelIndex index = model()->index(row, 0);
  const QSignalBlocker quiet(selectionModel());
  if (!index.isValid()) {
    selectionModel()->clear();
    viewport()->update();
    return;
  }
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
  viewport()->update();
}

std::pair<int, int> ElementListView::VisibleRows() const {
  const QModelIndex first = indexAt(QPoint(1, 1));
  if (!first.isValid()) return {-1, -2};
  const QModelIndex last = indexAt(QPoint(1, viewport()->height() - 1));
  return {first.row(), last.isValid() ? last.row() : model()->rowCount() - 1};
}

void ElementListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);  // a click gives the list the focus
  // Only the left button picks a row; the right one opens the popup menu
  // over the row the editor has.
  if (event->button() == Qt::LeftButton) QListView::mousePressEvent(event);
}

void ElementListView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) QListView::mouseMoveEvent(event);
}

void ElementListView::keyboardSearch(const QString&) {
  // Typing letters picks no row: the row the list shows is the editor's.
}

void ElementListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  Q_EMIT RowChosen(index.isValid() ? index.row() : -1);
}

void ElementListView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && event->button() == Qt::LeftButton) Q_EMIT RowDoubleClicked(index.row());
}

void ElementListView::keyReleaseEvent(QKeyEvent* event) {
  QListView::keyReleaseEvent(event);
  // The keys that move the list's row; with Shift the arrows nudged the element instead.
  static const std::array<int, 6> kMovers = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                             Qt::Key_PageUp, Qt::Key_PageDown};
  const bool mover = std::find(kMovers.begin(), kMovers.end(), event->key()) != kMovers.end();
  if (mover && !event->isAutoRepeat() && !(event->modifiers() & Qt::ShiftModifier))
    Q_EMIT RowChosen(currentIndex().isValid() ? currentIndex().row() : -1);
}

void ElementListView::contextMenuEvent(QContextMenuEvent* event) { Q_EMIT PopupAt(event->globalPos()); }

}  // namespace velk

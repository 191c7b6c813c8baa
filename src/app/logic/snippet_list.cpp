/*
 * A single-selection, read-only list that turns a left double-click on an entry, or Enter on its
 * current row, into Chosen with that row and whether Shift was held. A double-click on empty space
 * emits nothing, and Enter with no current row, like every other key, gets the list's usual
 * handling. Losing focus to another widget clears both the selection and the current row, so Enter
 * cannot choose a stale entry.
 */
#include "logic/snippet_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velk {

SnippetList::SnippetList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void SnippetList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) Q_EMIT Chosen(index.row(), event->modifiers() & Qt::ShiftModifier);
}

void SnippetList::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || currentRow() < 0) {
    QListWidget::keyPressEvent(event);
    return;
  }
  Q_EMIT Chosen(currentRow(), event->modifiers() & Qt::ShiftModifier);
}

void SnippetList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // Another window or a popup menu taking the keys is not leaving the list.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  clearSelection();
  setCurrentRow(-1);
}

}  // namespace velk

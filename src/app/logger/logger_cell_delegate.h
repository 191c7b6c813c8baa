#pragma once

#include <QStyledItemDelegate>

namespace velk {

// The logger grid's in-place editors: a text box over a Name, Unit, Min, Max
// or Comment cell holding the cell's text, committed by Enter, by leaving it
// or by another cell chosen; a drop-down over a Rate cell ("1" ... "100") or
// a Decimal cell ("0" ... "9") with the current value chosen, committed as
// soon as a choice is made.
class LoggerCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  void CommitChoice();
};

}  // namespace velk

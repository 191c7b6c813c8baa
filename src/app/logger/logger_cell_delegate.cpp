/*
 * Builds the logger grid's in-place editor from the column's editor kind: a text box named after
 * the column's title, or a drop-down of the rates or of the decimal counts. setEditorData puts the
 * model's edit-role value into the editor (an entry index or a text), setModelData writes it back,
 * and CommitChoice makes a drop-down's choice take effect as soon as it is made.
 */
#include "logger/logger_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "logger/logger_grid.h"

namespace velk {
namespace {

// An entry's position is its edit-role value: entry i of the Rate list holds kLoggerRates[i], and
// entry i of the Decimal list holds the number i.
QComboBox* DropDown(QWidget* parent, LoggerCellEditor editor) {
  auto* box = new QComboBox(parent);
  if (editor == LoggerCellEditor::kRateList) {
    box->setObjectName("rate_list");
    box->setAccessibleName("Rate");
    for (const uint8_t rate : kLoggerRates) box->addItem(QString::number(rate));
  } else {
    box->setObjectName("decimal_list");
    box->setAccessibleName("Decimal");
    for (int decimals = 0; decimals <= kMaxLoggerDecimals; ++decimals) box->addItem(QString::number(decimals));
  }
  return box;
}

}  // namespace

QWidget* LoggerCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
  const LoggerCellEditor editor = CellEditorOf(static_cast<LoggerColumn>(index.column()));
  if (editor == LoggerCellEditor::kTextBox) {
    auto* box = new QLineEdit(parent);
    box->setObjectName("cell_text");
    box->setAccessibleName(QString::fromUtf8(kLoggerColumnTitles[static_cast<size_t>(index.column())]));
    return box;
  }
  // Every other kind, kNone and kInputSelect among them, gets no in-place editor.
  if (editor != LoggerCellEditor::kRateList && editor != LoggerCellEditor::kDecimalList) return nullptr;
  QComboBox* box = DropDown(parent, editor);
  // A choice is committed at once, not when the drop-down loses the focus.
  connect(box, &QComboBox::activated, this, &LoggerCellDelegate::CommitChoice);
  return box;
}

void LoggerCellDelegate::CommitChoice() {
  // The sender is the drop-down whose activation called this; its value is committed before the
  // editor is closed, so the choice is written while the editor still exists.
  auto* box = qobject_cast<QWidget*>(sender());
  Q_EMIT commitData(box);
  Q_EMIT closeEditor(box);
}

void LoggerCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  // A drop-down takes the entry index; -1, a rate not in the list, leaves no entry chosen.
  if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentIndex(value.toInt());
  else if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(value.toString());
}

void LoggerCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // With no entry chosen, nothing is written and the item keeps its value.
    if (box->currentIndex() >= 0) model->setData(index, box->currentIndex(), Qt::EditRole);
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, line->text(), Qt::EditRole);
  }
}

}  // namespace velk

#pragma once

#include <QStyledItemDelegate>

namespace velk {

// Paints an element list row as the editor draws it: 18 pixels high, filled
// with the list's brush (the highlight when selected), the kind's icon at the
// row's icon position, the comment (or a TEXT element's text) and the HI/LO
// text each centred on the row's eighth pixel.
class ElementRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velk

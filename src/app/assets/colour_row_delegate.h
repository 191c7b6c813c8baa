#pragma once

#include <QStyledItemDelegate>

namespace velk {

// A row of the colour list, 23 pixels high: the entry's swatch in 18 × 18 at
// (2, 2) and its text from x = 30, vertically centred. The row's colour word
// is its item's kColourRole.
class ColourRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kColourRole = Qt::UserRole;
  static constexpr int kRowHeight = 23;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velk

#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace velk {

// The image library's rows as the window draws them, 160 pixels high: the
// 150 x 150 box at (5, 5) filled with the background choice, the placeholder
// at its corner and the preview centred on it; at 170 pixels the file name
// centred on 60 pixels below the row's top and "W x H" centred on 80. A row
// holds the file name as its text (Qt::DisplayRole, also for assistive
// technology), the preview as a QImage (Qt::DecorationRole) and the size
// line (kSizeRole), all copied from the library under the lock, so painting
// never reads the model.
class ImageRowDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kSizeRole = Qt::UserRole + 1;
  static constexpr int kRowHeight = 160;

  using QStyledItemDelegate::QStyledItemDelegate;

  void SetBackground(QColor background) { background_ = background; }
  QColor background() const { return background_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QColor background_ = Qt::black;
};

}  // namespace velk

#include "assets/image_row_delegate.h"

#include <QImage>
#include <QPainter>

#include "assets/image_placeholder.h"

namespace velk {
namespace {

constexpr int kBoxOffset = 5;
constexpr int kBoxSide = 150;
constexpr int kTextLeft = 170;
constexpr int kNameCentre = 60;
constexpr int kSizeCentre = 80;

// A text line whose middle lies `centre` pixels below the row's top.
void DrawLine(QPainter& painter, const QRect& row, int centre, const QString& text) {
  const int height = painter.fontMetrics().height();
  const QRect line(row.left() + kTextLeft, row.top() + centre - height / 2, row.width() - kTextLeft, height);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

void ImageRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect row = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(row, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));

  const QPoint box(row.left() + kBoxOffset, row.top() + kBoxOffset);
  painter->fillRect(QRect(box, QSize(kBoxSide, kBoxSide)), background_);
  const QImage& placeholder = ImagePlaceholder();
  painter->drawImage(box, placeholder);
  const QImage preview = index.data(Qt::DecorationRole).value<QImage>();
  if (!preview.isNull())
    painter->drawImage(box + QPoint((placeholder.width() - preview.width()) / 2, (placeholder.height() - preview.height()) / 2),
                       preview);

  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  DrawLine(*painter, row, kNameCentre, index.data(Qt::DisplayRole).toString());
  DrawLine(*painter, row, kSizeCentre, index.data(kSizeRole).toString());
  painter->restore();
}

// Only the height is the row's own: a row is as wide as the list, which
// then needs no horizontal scroll bar.
QSize ImageRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {kTextLeft, kRowHeight}; }

}  // namespace velk

/*
 * Paints each colour list row by hand: the selection or base fill, then the item's kColourRole
 * word as a swatch, then its display text in the matching palette text colour. sizeHint keeps the
 * base class's width and fixes the height at kRowHeight.
 */
#include "assets/colour_row_delegate.h"

#include <QPainter>

#include "assets/colour_swatch.h"

namespace velk {

void ColourRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect row = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& colours = option.palette;
  painter->fillRect(row, selected ? colours.highlight() : colours.base());
  PaintSwatch(*painter, QRect(row.left() + 2, row.top() + 2, 18, 18), index.data(kColourRole).toUInt());
  painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
  painter->setFont(option.font);
  // The text box starts 30 pixels in, past the swatch's 2 + 18 pixels, and spans kRowHeight from
  // the row's top, so AlignVCenter centres the text on the row.
  const QRect text(row.left() + 30, row.top(), row.width() - 30, kRowHeight);
  painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
}

QSize ColourRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

}  // namespace velk

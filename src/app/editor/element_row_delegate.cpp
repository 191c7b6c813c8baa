/*
 * Paints one element list row from the ElementRowLook that the model hands out under kLookRole, so
 * painting never reads the project. Each row is clipped to its own rectangle, and the icon and
 * texts are placed at offsets that the row's look carries, counted from the row's left edge.
 */
#include "editor/element_row_delegate.h"

#include <QPainter>

#include "editor/element_list_model.h"
#include "editor/kind_icons.h"

namespace velk {
namespace {

// A text whose vertical centre is the row's eighth pixel, starting at `left`.
void DrawRowText(QPainter& painter, const QRect& row, int left, const std::string& text) {
  // An empty HI/LO or label draws nothing, so a row can show just its icon.
  if (text.empty()) return;
  // The box is twice the row's height and is placed so that its centre falls at row.top() +
  // kTextCentre. For an 18-pixel row, it starts kTextCentre - 18 above the top and is 36 high. It
  // reaches past the row, and the clip set in paint keeps the glyphs inside.
  const QRect line(row.left() + left, row.top() + kTextCentre - row.height(), row.width() - left, 2 * row.height());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(text));
}

}  // namespace

void ElementRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto look = index.data(ElementListModel::kLookRole).value<ElementRowLook>();
  const bool selected = option.state & QStyle::State_Selected;
  const QRect& row = option.rect;
  painter->save();
  painter->setClipRect(row);
  // Clipping first keeps the tall text boxes and the icon from spilling into the next row.
  painter->fillRect(row, selected ? option.palette.highlight() : option.palette.base());
  painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
  painter->setFont(option.font);
  // A null pixmap from an out-of-range icon index draws nothing.
  painter->drawPixmap(row.left() + look.icon_left, row.top() + 1, KindIcon(look.icon));
  DrawRowText(*painter, row, kLevelLeft, look.level);
  DrawRowText(*painter, row, look.label_left, look.label);
  painter->restore();
}

// Every row reports the same height, which matches the view's uniform item sizes.
QSize ElementRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {200, kRowHeight}; }

}  // namespace velk

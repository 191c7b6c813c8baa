/*
 * A combo box whose rows and closed face both show a swatch of the palette word stored under
 * kColourRole.
 */
#include "editor/colour_box.h"

#include <QAbstractItemView>
#include <QStylePainter>

#include "assets/colour_row_delegate.h"
#include "assets/colour_swatch.h"

namespace velk {

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
  view()->setItemDelegate(new ColourRowDelegate(this));
  // The extra 2 pixels leave room for the frame around a full-height swatch row.
  setMinimumHeight(ColourRowDelegate::kRowHeight + 2);
}

void ColourBox::SetColours(const std::vector<uint32_t>& words) {
  clear();
  for (size_t i = 0; i < words.size(); ++i) {
    // Labels count from 1, but item index i and words[i] count from 0.
    addItem(QString("Color %1").arg(i + 1));
    setItemData(static_cast<int>(i), words[i], ColourRowDelegate::kColourRole);
  }
}

void ColourBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style draws only the frame and arrow; the text is drawn below, after the swatch.
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // Centres the 18-px swatch in the field: a 24-px field puts it 3 px below the top.
  const int top = field.top() + (field.height() - 18) / 2;
  PaintSwatch(painter, QRect(field.left() + 2, top, 18, 18), currentData(ColourRowDelegate::kColourRole).toUInt());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // Offset 30 = 2 margin + 18 swatch + 10 gap.
  painter.drawText(field.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
}

}  // namespace velk

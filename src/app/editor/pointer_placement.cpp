/*
 * Sizes the window to its contents first, so centring it on the pointer uses its final width.
 */
#include "editor/pointer_placement.h"

#include <QWidget>
#include <algorithm>

namespace velk {

void PlaceAtPointer(QWidget& window, QPoint pointer, bool keep_corner_on_screen) {
  window.adjustSize();
  QPoint corner(pointer.x() - window.width() / 2, pointer.y());
  if (keep_corner_on_screen) corner = QPoint(std::max(corner.x(), 1), std::max(corner.y(), 1));
  window.move(corner);
}

}  // namespace velk

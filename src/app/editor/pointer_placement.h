#pragma once

#include <QPoint>

class QWidget;

namespace velk {

// Where the group windows open: their horizontal centre and their top edge
// at the mouse pointer. A group's paste keeps the window's left and top
// edges at 1 or more, so that it never opens past the screen's corner.
void PlaceAtPointer(QWidget& window, QPoint pointer, bool keep_corner_on_screen = false);

}  // namespace velk

#pragma once

#include <QIcon>
#include <QPixmap>

namespace velk {

// The main window's image list: our own 16 x 16 drawings of the ten element
// kinds (0 RECTANGLE, 1 IMAGE, 2 TEXT, 3 DIGT, 4 ARROW, 5 TICKS, 6 BAR_L,
// 7 BAR_T, 8 BAR_S, 9 PICTOGRAM), which are also the add buttons' pictures,
// then an open group (10) and a closed one (11). A number outside gives a
// null picture.
inline constexpr int kKindIconCount = 12;
const QPixmap& KindIcon(int index);

}  // namespace velk

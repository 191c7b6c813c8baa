#pragma once

#include <QList>
#include <QRect>

namespace velk {

// Where a window placed at `wanted` goes on the screens there are now (their
// available areas): on the screen that holds its centre, or else the nearest
// one, cut to that screen's size and moved inside it. A placement saved on
// another monitor or a larger screen so never opens a window out of reach.
QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& screens);

// PlaceOnScreens over the available areas of the application's screens.
QRect PlaceOnScreens(const QRect& wanted);

}  // namespace velk

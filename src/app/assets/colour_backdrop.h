#pragma once

#include <QImage>

namespace velk {

// The colour library's backdrop: a 26 × 26 board of light and dark squares
// drawn once by us. Colours are shown composited over it, so that what is
// transparent in them shows the board through, over light and dark alike.
const QImage& ColourBackdrop();

}  // namespace velk

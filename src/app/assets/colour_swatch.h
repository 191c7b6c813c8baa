#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>

class QPainter;

// How a colour word (0xAABBGGRR) is shown wherever a colour of the library
// is picked or listed: over the library's backdrop, with its opacity.

namespace velk {

// A picture of `size`: the backdrop repeated over it, then the colour
// composited over that with its opacity as alpha.
QImage ColourOverBackdrop(QSize size, uint32_t colour);

// The 26 × 26 swatch of `colour`, scaled smoothly into `target` (the colour
// list's and the element dialogs' 18 × 18).
void PaintSwatch(QPainter& painter, const QRect& target, uint32_t colour);

}  // namespace velk

#pragma once

#include <QImage>

namespace velk {

// Our placeholder picture of the image library's rows, 145 x 145: the
// template every preview sits on. A faint checkerboard with a frame, mostly
// transparent, so that the row's black or white box shows through and a
// preview's transparent parts read as such on either.
const QImage& ImagePlaceholder();

}  // namespace velk

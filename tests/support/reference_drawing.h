#pragma once

#include <cstdint>

#include "emulation/frame_buffer.h"

namespace velk {
struct Project;
}

namespace velk::test {

// The drawing written the plain way, to hold the fast drawing of
// src/core/emulation to: every rule worked out from its definition, every
// element's whole area visited pixel by pixel, every pixel stored through
// PutPixel (pictures through their own compositing). It shares no primitive
// or element routine with the code it checks, only the model and the small
// helpers that define a value (PutPixel, CutToInteger, FastAtan2, ArrowAngle,
// ShadeColour, the DIGT text, the library lookups, the font's records).

// The rotation of a w x h picture of colour words about its pixel (px, py),
// which lands at (dx, dy), by `phi` degrees clockwise, bilinearly sampled;
// only destination pixels inside tw x th are drawn. With `recolour` only the
// sampled alpha is kept and the RGB is `colour`'s. A turned corner beyond 16
// bits draws nothing, as the vertices are 16-bit values.
void ReferenceRotate(FrameBuffer& frame, int w, int h, const uint32_t* pixels, int px, int py, int64_t dx, int64_t dy,
                     float phi, int tw, int th, bool recolour, uint32_t colour);

// Sets the PAGE input to `page` and draws that page's elements from the last
// to the first, skipping those whose ENABLE is off.
void ReferenceDrawPage(FrameBuffer& frame, Project& project, int page);

}  // namespace velk::test

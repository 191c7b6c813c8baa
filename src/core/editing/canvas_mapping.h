#pragma once

#include <optional>
#include <string>

#include "editing/editor_state.h"

// The page canvas's zoom and coordinates. The window shows ZoomLabel beside
// the zoom track bar, hands the preview ZoomDivisor (emulation/emulator.h)
// of the same position, and passes canvas points with the scroll bars'
// positions to the mouse operations (editing/canvas_mouse.h), which map them
// here.

namespace velk {

struct Struct_gr_element;

// Device pixels per screen pixel at a track-bar position 0..15 (held to that
// range): (20 - position) x 0.1, held in single precision.
float ZoomFactor(int position);

// The label of a position: the integer part of 100 / factor, then "%".
// Position 12 shows "124%": 0.8 in single precision lies slightly above 0.8.
std::string ZoomLabel(int position);

// Sets the track-bar position and the factor together.
void SetZoom(EditorState& state, int position);

// Where device pixel (0, 0) lies in the canvas before scrolling.
inline constexpr int kCanvasOrigin = 10;

// A canvas point with the scroll bars' positions.
struct CanvasPoint {
  int x = 0;
  int y = 0;
  int scroll_x = 0;
  int scroll_y = 0;
};

// The device point under a canvas point: (x + scroll - 10) x factor cut
// toward zero, the product taken exactly (in double) so that 10 x 0.7f stays
// below 7. A point left of or above device pixel (0, 0) has none.
std::optional<DevicePoint> MapCanvasPoint(float zoom, CanvasPoint point);

// Whether a device point lies inside an element's drawn bounds; the left and
// top edges do not count (left < x < left + width). Computed in 64 bits, so
// bounds far out at the ends of the range hold no overflow.
bool InsideBounds(const Struct_gr_element& element, DevicePoint point);

}  // namespace velk

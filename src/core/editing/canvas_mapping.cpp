/*
 * Converts the zoom track bar's position to a factor and a label, maps canvas points to device
 * pixels, and hit-tests device points against an element's drawn bounds. MapCanvasPoint maps each
 * axis separately and fails when either falls before the origin.
 */
#include "editing/canvas_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "emulation/emulator.h"
#include "model/elements.h"

namespace velk {
namespace {

std::optional<int32_t> MapAxis(float zoom, int canvas, int scroll) {
  // Summed in 64 bits so that a large scroll cannot overflow int; e.g. canvas 15 and scroll 5 give
  // offset 10.
  const int64_t offset = int64_t{canvas} + scroll - kCanvasOrigin;
  if (offset < 0) return std::nullopt;
  const double device = std::trunc(static_cast<double>(offset) * static_cast<double>(zoom));
  // Capped at the int32 maximum, as a large offset times the factor can exceed it.
  return static_cast<int32_t>(std::min<double>(device, std::numeric_limits<int32_t>::max()));
}

}  // namespace

float ZoomFactor(int position) { return static_cast<float>(ZoomDivisor(position)); }

std::string ZoomLabel(int position) {
  return std::to_string(static_cast<int>(100.0 / static_cast<double>(ZoomFactor(position)))) + "%";
}

void SetZoom(EditorState& state, int position) {
  state.zoom_position = std::clamp(position, 0, kZoomPositions - 1);
  state.zoom = ZoomFactor(state.zoom_position);
}

std::optional<DevicePoint> MapCanvasPoint(float zoom, CanvasPoint point) {
  const std::optional<int32_t> x = MapAxis(zoom, point.x, point.scroll_x);
  const std::optional<int32_t> y = MapAxis(zoom, point.y, point.scroll_y);
  if (!x || !y) return std::nullopt;
  return DevicePoint{*x, *y};
}

bool InsideBounds(const Struct_gr_element& element, DevicePoint point) {
  const std::array<int32_t, 5>& bounds = element.drawn_bounds;
  const int64_t left = int64_t{element.x} + bounds[1];
  const int64_t top = int64_t{element.y} + bounds[2];
  return left < point.x && point.x < left + bounds[3] && top < point.y && point.y < top + bounds[4];
}

}  // namespace velk

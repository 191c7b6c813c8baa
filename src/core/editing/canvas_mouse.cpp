/*
 * Turns canvas mouse events into drags and clicks. PressCanvas arms a drag in state.drag,
 * MoveCanvas applies each displacement through ApplyMove and advances the drag's origin, and
 * ReleaseCanvas disarms it, treating a release without movement as a click for the click cycle.
 * The three calls share that drag state and expect a press, then moves, then a release.
 */
#include "editing/canvas_mouse.h"

#include "editing/apply_move.h"
#include "editing/click_cycle.h"
#include "model/project.h"

namespace velk {
namespace {

// Whether a press at `point` lands on what the selection marks.
bool OnSelection(Project& project, const EditorState& state, DevicePoint point) {
  std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  if (state.mode == kSelectElement || state.mode == kSelectElementToo) {
    // Reached only after PressCanvas has found a selection, so the index is not negative.
    Struct_gr_element& element = elements[static_cast<size_t>(SelectedElement(project, state))];
    RefreshDrawnBounds(project, element);
    return InsideBounds(element, point);
  }
  if (state.mode != kSelectGroup) return false;
  for (Struct_gr_element& element : elements) {
    if (element.group_number != state.group) continue;
    RefreshDrawnBounds(project, element);
    if (InsideBounds(element, point)) return true;
  }
  return false;
}

}  // namespace

void PressCanvas(Project& project, EditorState& state, const CanvasPointer& pointer) {
  // The right button opens the popup menu on its release; only the left drags.
  if (pointer.button != MouseButton::kLeft) return;
  if (SelectedElement(project, state) < 0) return;
  if (state.move_with_shift && !pointer.shift) return;
  const std::optional<DevicePoint> point = MapCanvasPoint(state.zoom, pointer.point);
  if (!point || !OnSelection(project, state, *point)) return;
  // The drag keeps the press point and the spin edits' X and Y; moved starts false so that a
  // release without motion counts as a click.
  state.drag = {true, false, *point, state.panel.x, state.panel.y};
}

bool MoveCanvas(Project& project, EditorState& state, const CanvasPointer& pointer) {
  if (!state.drag.armed || SelectedElement(project, state) < 0) return false;
  const std::optional<DevicePoint> point = MapCanvasPoint(state.zoom, pointer.point);
  if (!point) return false;
  ApplyMove(project, state, int64_t{point->x} - state.drag.origin.x, int64_t{point->y} - state.drag.origin.y);
  state.drag.moved = true;
  state.drag.origin = *point;
  return true;
}

void ReleaseCanvas(Project& project, EditorState& state, const CanvasPointer& pointer) {
  if (state.rows.empty()) return;
  state.drag.armed = false;
  // A drag that moved ends here with no click, and moved is reset for the next press.
  if (state.drag.moved && SelectedElement(project, state) >= 0) {
    state.drag.moved = false;
    return;
  }
  if (pointer.button != MouseButton::kLeft) return;
  if (const std::optional<DevicePoint> point = MapCanvasPoint(state.zoom, pointer.point))
    RunClickCycle(project, state, *point);
}

}  // namespace velk

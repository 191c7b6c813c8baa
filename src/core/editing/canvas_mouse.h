#pragma once

#include "editing/canvas_mapping.h"
#include "editing/editor_state.h"

// The mouse on the page canvas. The window passes each press, move and
// release with the canvas point, the scroll bars' positions, the button and
// whether Shift is held, then mirrors the state. It also takes the keyboard
// focus itself on a click, and back from a spin edit on a move, so that the
// arrow keys reach it (editing/editor_keys.h); the right button's release
// opens its popup menu.

namespace velk {

struct Project;

enum class MouseButton { kLeft, kRight, kOther };

struct CanvasPointer {
  CanvasPoint point;
  MouseButton button = MouseButton::kLeft;
  bool shift = false;
};

// Arms a drag when the left button goes down on what is selected: inside the
// selected element's bounds (modes 1 and 2), or inside the bounds of a member
// of the selected group (mode 3). Nothing happens with no row selected, in
// mode 0, without Shift when Move is "with Shift", or off the page's top-left.
void PressCanvas(Project& project, EditorState& state, const CanvasPointer& pointer);

// While a drag is armed: applies the pointer's displacement in device pixels
// since the last point and marks the drag moved. True when it applied.
bool MoveCanvas(Project& project, EditorState& state, const CanvasPointer& pointer);

// Ends a drag. A release that did not move a drag is a click: for the left
// button it runs the click cycle (editing/click_cycle.h). An empty list takes
// no release at all.
void ReleaseCanvas(Project& project, EditorState& state, const CanvasPointer& pointer);

}  // namespace velk

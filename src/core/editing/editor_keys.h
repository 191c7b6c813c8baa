#pragma once

#include "editing/editor_state.h"

// The arrow keys and the double-click as operations. The window's key
// handler sees every key first: it passes an arrow to WindowArrow (with
// whether the window itself, not a control, has the focus) and, when that
// does not consume it and the list has the focus, to ListArrow; a key neither
// consumes keeps its list meaning, and its release selects the list's new
// row (SelectRow in editing/selection.h).

namespace velk {

struct Project;

enum class Arrow { kLeft, kRight, kUp, kDown };

// An arrow on the window nudges the selection by one device pixel when an
// element or group is selected (mode not 0), the window has the focus, a row
// is selected, and Move is "without Shift" or Shift is held; the element is
// then selected with rows. True when the key was consumed.
bool WindowArrow(Project& project, EditorState& state, Arrow arrow, bool shift, bool window_focused);

// An arrow in the list: with Shift it nudges the selected element by 1
// device pixel, or 10 with Ctrl too, and selects it with rows; without Shift
// Right opens and Left closes a selected GROUP entry's group and refreshes
// the list. True when the key was consumed.
bool ListArrow(Project& project, EditorState& state, Arrow arrow, bool shift, bool ctrl);

// What the window does after a double-click on a row.
enum class DoubleClickAction { kNone, kEdit };

// A GROUP entry's group opens when closed and closes when open, and the list
// is refreshed; any other element asks the window to open its Edit dialog.
// The row stays selected.
DoubleClickAction DoubleClickRow(Project& project, EditorState& state, int row);

}  // namespace velk

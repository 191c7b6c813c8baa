#pragma once

#include "editing/editor_state.h"

// The page selector and the start of editing after an Open. The window calls
// ChoosePage when the user picks a page, StartEditing after every Open, and
// mirrors the list.

namespace velk {

struct Project;

// Makes page 1..10 the current page, lists it anew and selects nothing
// (mode 0). Any other number changes nothing.
void ChoosePage(Project& project, EditorState& state, int page);

// The editor after an Open: page 1 listed, nothing selected, no drag and no
// click cycle, and, when the logic was accepted, the Visible and Input rows
// filled from the project's names. Zoom, Move and Grid stay as chosen.
void StartEditing(Project& project, EditorState& state);

}  // namespace velk

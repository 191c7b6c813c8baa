#pragma once

#include <cstddef>

#include "editing/editor_state.h"

// Selecting an element: the selection mode the preview marks, the spin edits'
// X and Y, and (with rows) the element's ENABLE and INPUT links shown in the
// Visible and Input rows, which are shown or hidden for its kind. The window
// calls SelectRow when the list's selection moves by a click or by Up/Down,
// ClearSelection for a click on the list's empty space, and then mirrors the
// state.

namespace velk {

struct Project;

// Selects element `index` of the current page by its kind. A numeric DIGT
// with 9 or more decimals is selected in mode 0 and leaves the panel as it is.
void SelectElement(const Project& project, EditorState& state, size_t index, bool with_rows);

// Selects a list row and its element with rows; a row the list does not have
// clears the selection.
void SelectRow(const Project& project, EditorState& state, int row);

// No row selected, selection mode 0.
void ClearSelection(EditorState& state);

// Brings element `index` of `page` into view after an undo or redo: that page
// listed, the element's group opened when it is closed, its row selected with
// rows. Nothing is selected when the page has no such element.
void RevealElement(Project& project, EditorState& state, int page, size_t index);

}  // namespace velk

#pragma once

#include <cstddef>

#include "editing/editor_state.h"

// The element list's rows. The window's list model has one row per entry of
// EditorState::rows and shows EditorState::selected_row; after each call here
// it takes the new row count (rows added or removed at the end) and the
// selection from the state.

namespace velk {

struct Project;

// Whether an element of the current page has a row: ungrouped elements and
// GROUP entries always, a group's members while the group is open.
bool IsListed(const Project& project, const Struct_gr_element& element);

// Empties the list and lists the current page anew: the drawn bounds of every
// element of the page are measured first, and no row is left selected.
void RebuildElementList(Project& project, EditorState& state);

// Renews the row map and the drawn bounds of the listed elements, keeping the
// selected row index while the list still has that row (else none).
void RefreshElementList(Project& project, EditorState& state);

// The row showing element `index` of the current page, or -1.
int RowOfElement(const EditorState& state, size_t index);

}  // namespace velk

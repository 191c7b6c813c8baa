#pragma once

#include "editing/editor_state.h"

// Delete (the popup menu or the Delete key, which the window's key handler
// takes even while a spin edit or an offset edit has the focus). The window
// calls DeleteSelectedElement and mirrors the list.

namespace velk {

struct Project;

enum class DeleteOutcome {
  kNothing,     // no row selected, or an empty list
  kDeleted,     // the element is gone
  kGroupEntry,  // a GROUP entry: deleting a group is the group commands' (nothing done here)
};

// Removes the selected element from the page (the elements after it move up
// one index), then lists the page anew with the row at the deleted row's
// position selected (or the last row when the list is shorter) in selection
// mode 0: the window's arrow keys do nothing until an element is selected
// again.
DeleteOutcome DeleteSelectedElement(Project& project, EditorState& state);

// The list after an element of the current page was removed while `row`
// was selected: listed anew, that row (or the last) selected, mode 0.
void SettleAfterDelete(Project& project, EditorState& state, int row);

}  // namespace velk

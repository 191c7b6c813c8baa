/*
 * DeleteSelectedElement leaves GROUP entries to other commands, removes any other selected element
 * through DeleteElement, then has SettleAfterDelete relist the page and pick the row.
 */
#include "editing/delete_element.h"

#include <algorithm>

#include "editing/element_list.h"
#include "model/project.h"

namespace velk {

DeleteOutcome DeleteSelectedElement(Project& project, EditorState& state) {
  const int index = SelectedElement(project, state);
  if (index < 0) return DeleteOutcome::kNothing;
  if (project.Page(state.page).elements[static_cast<size_t>(index)].kind == kKindGroup)
    return DeleteOutcome::kGroupEntry;
  // The row is kept before the deletion, because relisting rewrites the row map.
  const int row = state.selected_row;
  DeleteElement(project, state.page, static_cast<size_t>(index));
  SettleAfterDelete(project, state, row);
  return DeleteOutcome::kDeleted;
}

void SettleAfterDelete(Project& project, EditorState& state, int row) {
  RebuildElementList(project, state);
  state.mode = kSelectNone;
  // If the list shrinks to 5 rows and row 5 was selected, min(5, 4) selects row 4. An empty list
  // gives −1, meaning no selection.
  state.selected_row = std::min(row, static_cast<int>(state.rows.size()) - 1);
}

}  // namespace velk

/*
 * Resolves the selected list row to a page element through the row map, and copies the page, mode,
 * group, grid and selected element into the preview's view.
 */
#include "editing/editor_state.h"

#include "model/project.h"

namespace velk {

int SelectedElement(const Project& project, const EditorState& state) {
  // The page is checked first, because Page is indexed by it.
  if (!PageInRange(state.page)) return -1;
  if (state.selected_row < 0 || static_cast<size_t>(state.selected_row) >= state.rows.size()) return -1;
  const size_t index = state.rows[static_cast<size_t>(state.selected_row)];
  // A row map left over from before removals can point past the page's end; −1 is returned then.
  return index < project.Page(state.page).count() ? static_cast<int>(index) : -1;
}

EditorView ViewOf(const EditorState& state) {
  EditorView view;
  view.page = state.page;
  view.selection = state.mode;
  view.group = state.group;
  view.grid = state.grid;
  // Without a selected row the view keeps its default element; unlike SelectedElement, this index
  // is not checked against the page.
  if (state.selected_row >= 0 && static_cast<size_t>(state.selected_row) < state.rows.size())
    view.element = state.rows[static_cast<size_t>(state.selected_row)];
  return view;
}

}  // namespace velk

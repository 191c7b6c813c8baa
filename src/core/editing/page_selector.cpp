/*
 * Switches the current page and sets up the editor after an Open. StartEditing clears drag and
 * click state before choosing page 1, and fills the name rows only when the logic is valid.
 */
#include "editing/page_selector.h"

#include "editing/element_list.h"
#include "editing/name_rows.h"
#include "model/project.h"

namespace velk {

void ChoosePage(Project& project, EditorState& state, int page) {
  if (!PageInRange(page)) return;
  state.page = page;
  RebuildElementList(project, state);
  state.mode = kSelectNone;
}

void StartEditing(Project& project, EditorState& state) {
  state.drag = {};
  state.click = {};
  ChoosePage(project, state, 1);
  if (project.logic_valid) FillNameRows(project, state);
}

}  // namespace velk

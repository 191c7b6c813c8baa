/*
 * Keeps the element list's row map: state.rows holds, in order, the page index of each listed
 * element of the current page. RebuildElementList clears the selection and remeasures every
 * element before relisting; RefreshElementList relists first and then remeasures only the listed
 * rows.
 */
#include "editing/element_list.h"

#include <algorithm>

#include "editing/kind_table.h"
#include "model/project.h"

namespace velk {
namespace {

void ListPage(const Project& project, EditorState& state) {
  state.rows.clear();
  if (!PageInRange(state.page)) return;
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  for (size_t i = 0; i < elements.size(); ++i)
    if (IsListed(project, elements[i])) state.rows.push_back(i);
}

}  // namespace

bool IsListed(const Project& project, const Struct_gr_element& element) {
  return element.group_number == 0 || GroupOpen(project, element.group_number);
}

void RebuildElementList(Project& project, EditorState& state) {
  state.selected_row = -1;
  ++state.list_rebuilds;
  if (PageInRange(state.page))
    for (Struct_gr_element& element : project.Page(state.page).elements) RefreshDrawnBounds(project, element);
  ListPage(project, state);
}

void RefreshElementList(Project& project, EditorState& state) {
  ListPage(project, state);
  // For an out-of-range page the rows are empty, so Page is never reached then.
  for (size_t index : state.rows) RefreshDrawnBounds(project, project.Page(state.page).elements[index]);
  // The same row index stays selected even if it now shows another element.
  if (state.selected_row >= static_cast<int>(state.rows.size())) state.selected_row = -1;
}

int RowOfElement(const EditorState& state, size_t index) {
  const auto row = std::find(state.rows.begin(), state.rows.end(), index);
  return row == state.rows.end() ? -1 : static_cast<int>(row - state.rows.begin());
}

}  // namespace velk

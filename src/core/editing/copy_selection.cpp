/*
 * Builds the Copy content from the selected row: a non-GROUP element is copied alone, and a GROUP
 * entry copies every page element whose group number matches its group, in page order.
 */
#include "editing/copy_selection.h"

#include "editing/kind_table.h"
#include "model/project.h"

namespace velk {

std::optional<ClipboardContent> CopySelection(const Project& project, const EditorState& state) {
  const int index = SelectedElement(project, state);
  if (index < 0) return std::nullopt;
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  const Struct_gr_element& selected = elements[static_cast<size_t>(index)];
  ClipboardContent content;
  // The group is taken before the kind test, but it is used only on the GROUP path.
  const int group = GroupOfEntry(selected);
  if (selected.kind != kKindGroup) {
    content.elements.push_back(selected);
    return content;
  }
  content.group = true;
  // The name is read only for groups 1 up to kGroupRecords − 1. Any other number leaves the name
  // empty.
  if (group >= 1 && group < static_cast<int>(kGroupRecords)) content.group_name = project.groups[static_cast<size_t>(group)].name;
  for (const Struct_gr_element& element : elements)
    if (group != 0 && element.group_number == group) content.elements.push_back(element);
  return content;
}

}  // namespace velk

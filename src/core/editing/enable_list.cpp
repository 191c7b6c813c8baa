/*
 * Offers the Visible name box's entries for the selected element's ENABLE link, and on Enter
 * reapplies the property rows to that element.
 */
#include "editing/enable_list.h"

#include "editing/apply_move.h"
#include "editing/selection.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {

std::optional<EnableList> EnableListFor(const Project& project, const EditorState& state) {
  const int index = SelectedElement(project, state);
  if (index < 0) return std::nullopt;
  const Struct_gr_element& element = project.Page(state.page).elements[static_cast<size_t>(index)];
  const std::string name = SlotNameOrAlias(project, element.enable);
  // The family is the name up to its first '.', or the whole name when there is none; "door.open"
  // chooses the entry "door", and the first matching entry wins.
  const std::string family = name.substr(0, name.find('.'));
  EnableList list;
  for (const NameBoxEntry& entry : state.panel.visible.entries) {
    if (list.chosen < 0 && !family.empty() && entry.text == family) list.chosen = static_cast<int>(list.entries.size());
    list.entries.push_back(entry.text);
  }
  return list;
}

void ReapplyRows(Project& project, EditorState& state) {
  const int index = SelectedElement(project, state);
  if (index < 0) return;
  // Zero offsets apply the rows without moving the element.
  ApplyMove(project, state, 0, 0);
  SelectElement(project, state, static_cast<size_t>(index), false);
}

}  // namespace velk

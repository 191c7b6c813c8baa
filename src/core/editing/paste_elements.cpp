#include "editing/paste_elements.h"

#include <algorithm>

#include "editing/element_list.h"
#include "editing/selection.h"
#include "emulation/emulator.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

// The element a paste goes before: the selected row's, else row 0's, else
// the end of an empty page.
size_t PasteTarget(const Project& project, const EditorState& state) {
  const int selected = SelectedElement(project, state);
  if (selected >= 0) return static_cast<size_t>(selected);
  return state.rows.empty() ? 0 : std::min(state.rows.front(), project.Page(state.page).count());
}

// A copied element's @names, as this project defines them, give its links:
// a copy from another project then reads the inputs its names stand for
// here. A name this project does not know leaves the link as it came.
void RelinkByNames(const Project& project, Struct_gr_element& element) {
  if (const Link enable = ResolveDigital(project, element.enable_name); !element.enable_name.empty() && !enable.Empty())
    element.enable = enable;
  std::visit(
      [&](auto& params) {
        if constexpr (requires { params.input_name; params.input; }) {
          const Link input = ResolveAnalogue(project, params.input_name);
          if (!params.input_name.empty() && !input.Empty()) params.input = input;
        }
      },
      element.params);
}

// A copied element as it lands: on the current page, in `group`, with its
// links by name, measured.
Struct_gr_element Landed(const Project& project, const EditorState& state, Struct_gr_element element, int group) {
  RelinkByNames(project, element);
  element.page = static_cast<uint8_t>(state.page);
  element.group_number = static_cast<uint8_t>(group);
  element.group.clear();
  element.drawn_bounds = {};
  RefreshDrawnBounds(project, element);
  return element;
}

PlacedElements PasteGroup(Project& project, const EditorState& state, const ClipboardContent& content,
                          std::string_view name, size_t target) {
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  // At a member, the GROUP entry of its group: the nearest ungrouped element over it.
  while (target > 0 && target < elements.size() && elements[target].group_number != 0) --target;
  const int group = project.next_group;
  PlacedElements placed;
  Struct_gr_element entry;
  entry.page = static_cast<uint8_t>(state.page);
  entry.kind = kKindGroup;
  entry.params = GroupRef{group};
  entry.comment = std::string(name);
  placed.push_back({target, entry});
  for (const Struct_gr_element& element : content.elements)
    placed.push_back({target + placed.size(), Landed(project, state, element, group)});
  if (!PutPlaced(project, state.page, placed)) return {};
  project.groups[static_cast<size_t>(group)] = GroupRecord{state.page, 0, group, std::string(name)};
  ++project.next_group;
  return placed;
}

}  // namespace

std::string PastedGroupName(const ClipboardContent& content) { return content.group_name + "_add_1"; }

std::optional<std::string> PasteRefusal(const Project& project, const EditorState& state,
                                        const ClipboardContent& content) {
  if (content.group && project.next_group >= static_cast<int>(kGroupRecords)) return std::string(kPasteGroupLimit);
  const size_t adding = content.elements.size() + (content.group ? 1 : 0);
  const size_t count = project.Page(state.page).count();
  if (count + adding > kMaxElements)
    return "The page holds " + std::to_string(count) + " elements and cannot take " + std::to_string(adding) +
           " more: a page holds at most 1000.";
  return std::nullopt;
}

PlacedElements PasteContent(Project& project, EditorState& state, const ClipboardContent& content,
                            std::string_view group_name) {
  if (content.elements.empty() || PasteRefusal(project, state, content)) return {};
  if (content.group && group_name.size() > kMaxGroupNameBytes) return {};
  const int row = state.selected_row;
  const size_t target = PasteTarget(project, state);
  PlacedElements placed;
  if (content.group) {
    placed = PasteGroup(project, state, content, group_name, target);
  } else {
    const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
    const int group = target < elements.size() ? elements[target].group_number : 0;
    placed.push_back({target, Landed(project, state, content.elements.front(), group)});
    if (!PutPlaced(project, state.page, placed)) return {};
  }
  RefreshElementList(project, state);
  if (row >= 0) SelectRow(project, state, row);
  else if (!state.rows.empty()) state.selected_row = 0;
  return placed;
}

}  // namespace velk

/*
 * Moves the selected element or group, and relinks an element to the panel's Visible and Input
 * rows. ApplyMove finds the selection and sends a GROUP entry to MoveGroup and any element kind to
 * MoveAndLink. ElementsMovedByApply lists the same indexes without changing anything. Every
 * coordinate goes through HeldSum, so a move saturates at the ends of the 32-bit range.
 */
#include "editing/apply_move.h"

#include <algorithm>
#include <limits>

#include "editing/kind_table.h"
#include "editing/name_rows.h"
#include "model/element_input.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

void MoveGroup(Project& project, EditorState& state, int group, int64_t dx, int64_t dy) {
  bool first = true;
  for (Struct_gr_element& member : project.Page(state.page).elements) {
    // Group 0 is no group, so moving it moves nothing.
    if (group == 0 || member.group_number != group) continue;
    member.x = HeldSum(member.x, dx);
    member.y = HeldSum(member.y, dy);
    RefreshDrawnBounds(project, member);
    // Only the first member in page order sets the spin edits' X and Y.
    if (!first) continue;
    first = false;
    state.panel.x = member.x;
    state.panel.y = member.y;
  }
}

void MoveAndLink(Project& project, EditorState& state, Struct_gr_element& element, int64_t dx, int64_t dy) {
  element.x = HeldSum(element.x, dx);
  element.y = HeldSum(element.y, dy);
  state.panel.x = element.x;
  state.panel.y = element.y;
  // The spin edits take the moved position before the Visible text is resolved; an unresolved text
  // keeps the old ENABLE link.
  if (const Link enable = ResolveDigital(project, RowReferenceText(state.panel.visible)); !enable.Empty())
    element.enable = enable;
  if (!HasInputRow(element.kind)) return;
  Link* input = InputOf(element.params).link;
  if (!input) return;
  if (const Link link = ResolveAnalogue(project, RowReferenceText(state.panel.input)); !link.Empty()) *input = link;
}

}  // namespace

int32_t HeldSum(int32_t v, int64_t d) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // Any d beyond the range's width ends at the same end: clamping it first
  // keeps the sum itself inside 64 bits.
  const int64_t step = std::clamp<int64_t>(d, kLow - kHigh, kHigh - kLow);
  return static_cast<int32_t>(std::clamp<int64_t>(v + step, kLow, kHigh));
}

void ApplyMove(Project& project, EditorState& state, int64_t dx, int64_t dy) {
  const int index = SelectedElement(project, state);
  if (index < 0) return;
  Struct_gr_element& element = project.Page(state.page).elements[static_cast<size_t>(index)];
  // The entry's own group: after a delete a GROUP entry's row can be selected
  // in mode 0 while the selected group number still names another group.
  if (element.kind == kKindGroup) {
    MoveGroup(project, state, GroupOfEntry(element), dx, dy);
    return;
  }
  // Codes that are neither GROUP nor an element kind are left unchanged.
  if (IsElementKind(element.kind)) MoveAndLink(project, state, element, dx, dy);
}

std::vector<size_t> ElementsMovedByApply(const Project& project, const EditorState& state) {
  const int index = SelectedElement(project, state);
  if (index < 0) return {};
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  const Struct_gr_element& element = elements[static_cast<size_t>(index)];
  if (element.kind != kKindGroup) return {static_cast<size_t>(index)};
  const int group = GroupOfEntry(element);
  std::vector<size_t> members;
  for (size_t i = 0; i < elements.size(); ++i)
    if (group != 0 && elements[i].group_number == group) members.push_back(i);
  return members;
}

}  // namespace velk

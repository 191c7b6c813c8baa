/*
 * Works out how Up and Down reorder a page's elements as a single std::rotate described by a
 * Rotation, applies it, and builds the inverse for undo. Grouped elements lie in runs, each after
 * its GROUP entry, whose group_number is 0. RunEnd and BlockStartBefore find the end of such a run
 * and the start of a block, so an ungrouped element or an entry passes a whole block in one step.
 * MoveSelected checks the row bounds, computes the rotation for the selected element and hands it
 * to RotateElements, which refreshes the list and reselects the moved element.
 */
#include "editing/reorder.h"

#include <algorithm>

#include "editing/element_list.h"
#include "editing/selection.h"
#include "model/project.h"

namespace velk {
namespace {

using Elements = std::vector<Struct_gr_element>;

bool IsEntry(const Struct_gr_element& element) { return element.kind == kKindGroup; }

// The end of the run of grouped elements from `from` on.
size_t RunEnd(const Elements& elements, size_t from) {
  size_t end = from;
  while (end < elements.size() && elements[end].group_number != 0) ++end;
  return end;
}

// The start of the group block that ends right before `index`: the run of
// grouped elements before it and the GROUP entry heading that run.
size_t BlockStartBefore(const Elements& elements, size_t index) {
  size_t start = index;
  while (start > 0 && elements[start - 1].group_number != 0) --start;
  if (start > 0 && IsEntry(elements[start - 1])) --start;
  return start;
}

Rotation Swap(size_t upper, size_t moved_from) {
  // Rotating [upper, upper+2) by one swaps the two neighbours, and the selected element lands on
  // whichever of the two places it was not at.
  return {upper, upper + 1, upper + 2, moved_from, moved_from == upper ? upper + 1 : upper};
}

std::optional<Rotation> MoveSelected(Project& project, EditorState& state, bool up) {
  const int index = SelectedElement(project, state);
  if (index < 0) return std::nullopt;
  const int row = state.selected_row;
  // Up needs a row above in the list and Down a row below, whatever the page holds.
  if (up ? row == 0 : row + 1 == static_cast<int>(state.rows.size())) return std::nullopt;
  const Elements& elements = project.Page(state.page).elements;
  const size_t at = static_cast<size_t>(index);
  const std::optional<Rotation> rotation = up ? UpRotation(elements, at) : DownRotation(elements, at);
  if (rotation) RotateElements(project, state, *rotation);
  return rotation;
}

}  // namespace

std::optional<Rotation> UpRotation(const Elements& elements, size_t index) {
  if (index == 0 || index >= elements.size()) return std::nullopt;
  const Struct_gr_element& element = elements[index];
  const Struct_gr_element& above = elements[index - 1];
  if (element.group_number != 0) {
    if (above.group_number != element.group_number) return std::nullopt;
    return Swap(index - 1, index);
  }
  // An entry carries its run of members, so the moving range is [index, end).
  const size_t end = IsEntry(element) ? RunEnd(elements, index + 1) : index + 1;
  // Example: with U, G, m, m, X and X at 4, BlockStartBefore gives 1. The rotation {1,4,5,4,1}
  // then puts X at 1, ahead of the whole block.
  const size_t to = above.group_number == 0 ? index - 1 : BlockStartBefore(elements, index);
  return Rotation{to, index, end, index, to};
}

std::optional<Rotation> DownRotation(const Elements& elements, size_t index) {
  if (index + 1 >= elements.size()) return std::nullopt;
  const Struct_gr_element& element = elements[index];
  const Struct_gr_element& below = elements[index + 1];
  if (element.group_number != 0) {
    if (below.group_number != element.group_number) return std::nullopt;
    return Swap(index, index);
  }
  const size_t end = IsEntry(element) ? RunEnd(elements, index + 1) : index + 1;
  // An element or a block that already ends the page stays where it is.
  if (end >= elements.size()) return std::nullopt;
  const Struct_gr_element& next = elements[end];
  size_t past = end + 1;  // one place
  // Example: with G, m, m, X and G at 0, end is 3 and X is an ungrouped non-entry, so past is 4.
  // The rotation {0,3,4,0,1} puts X ahead of the block. A following entry is skipped with its
  // whole run.
  if (IsEntry(next)) past = RunEnd(elements, end + 1);
  else if (!IsEntry(element) && next.group_number != 0) past = RunEnd(elements, end);
  // moved_to shifts by the length of what was passed, which is past - end.
  return Rotation{index, end, past, index, index + (past - end)};
}

void RotateElements(Project& project, EditorState& state, const Rotation& rotation) {
  if (!PageInRange(state.page)) return;
  Elements& elements = project.Page(state.page).elements;
  // Both halves must be non-empty and lie on the page; otherwise nothing changes.
  if (rotation.first >= rotation.middle || rotation.middle >= rotation.last || rotation.last > elements.size()) return;
  const auto at = [&elements](size_t i) { return elements.begin() + static_cast<std::ptrdiff_t>(i); };
  std::rotate(at(rotation.first), at(rotation.middle), at(rotation.last));
  RefreshElementList(project, state);
  SelectRow(project, state, RowOfElement(state, rotation.moved_to));
}

std::optional<Rotation> MoveSelectedUp(Project& project, EditorState& state) { return MoveSelected(project, state, true); }

std::optional<Rotation> MoveSelectedDown(Project& project, EditorState& state) {
  return MoveSelected(project, state, false);
}

Rotation Reversed(const Rotation& rotation) {
  // The inverse splits at first + (last - middle). Example: {1,4,5} brings one element to the
  // front, and {1,2,5} sends it back.
  return {rotation.first, rotation.first + rotation.last - rotation.middle, rotation.last, rotation.moved_to,
          rotation.moved_from};
}

}  // namespace velk

/*
 * Cycles a click through the elements under a point. Each click scans onward from the element
 * found last time, so repeated clicks on overlapping elements select them in turn. A miss clears
 * both the selection and the remembered position.
 */
#include "editing/click_cycle.h"

#include "editing/canvas_mapping.h"
#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editing/selection.h"
#include "model/project.h"

namespace velk {
namespace {

// The index of the GROUP entry whose group GroupOfEntry gives as `group`, or -1.
int EntryOfGroup(const std::vector<Struct_gr_element>& elements, int group) {
  for (size_t i = 0; i < elements.size(); ++i)
    if (GroupOfEntry(elements[i]) == group) return static_cast<int>(i);
  return -1;
}

// The row the scan finds, or -1; the cycle remembers what it found.
int ScanFrom(Project& project, EditorState& state, DevicePoint point) {
  std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  for (size_t i = static_cast<size_t>(state.click.index + 1); i < elements.size(); ++i) {
    Struct_gr_element& element = elements[i];
    RefreshDrawnBounds(project, element);
    if (!InsideBounds(element, point)) continue;
    if (element.group_number == 0) {
      state.click = {static_cast<int>(i), -1};
      return RowOfElement(state, i);
    }
    // A member of the group found last time is skipped, so the next click moves on to another
    // element or group.
    if (element.group_number == state.click.group) continue;
    const int entry = EntryOfGroup(elements, element.group_number);
    if (entry < 0) continue;
    state.click = {static_cast<int>(i), element.group_number};
    return RowOfElement(state, static_cast<size_t>(entry));
  }
  state.click = {};
  return -1;
}

}  // namespace

void RunClickCycle(Project& project, EditorState& state, DevicePoint point) {
  if (!PageInRange(state.page)) return;
  const int row = ScanFrom(project, state, point);
  if (row < 0) {
    ClearSelection(state);
    return;
  }
  SelectRow(project, state, row);
}

}  // namespace velk

/*
 * Turns arrow keys and row double-clicks into edits. Both arrow paths nudge through Nudge, which
 * moves by ApplyMove and then reselects the element. Without Shift, Left/Right on a GROUP entry
 * and a double-click on it change whether its group is open and refresh the list.
 */
#include "editing/editor_keys.h"

#include "editing/apply_move.h"
#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editing/selection.h"
#include "model/project.h"

namespace velk {
namespace {

constexpr int kLargeStep = 10;

// Y grows downward, so Up gives a negative y step.
DevicePoint StepOf(Arrow arrow, int step) {
  switch (arrow) {
    case Arrow::kLeft: return {-step, 0};
    case Arrow::kRight: return {step, 0};
    case Arrow::kUp: return {0, -step};
    case Arrow::kDown: return {0, step};
  }
  // This is reached only for values outside the enum; they give no movement.
  return {};
}

void Nudge(Project& project, EditorState& state, size_t index, Arrow arrow, int step) {
  const DevicePoint d = StepOf(arrow, step);
  ApplyMove(project, state, d.x, d.y);
  // Reselecting after the move refreshes the selection with rows for the moved element.
  SelectElement(project, state, index, true);
}

}  // namespace

bool WindowArrow(Project& project, EditorState& state, Arrow arrow, bool shift, bool window_focused) {
  const int index = SelectedElement(project, state);
  // Mode 0 means nothing is marked for moving, so the key is left for the list.
  if (state.mode == kSelectNone || !window_focused || index < 0) return false;
  // With Move set to "with Shift", an unshifted arrow is not consumed.
  if (state.move_with_shift && !shift) return false;
  Nudge(project, state, static_cast<size_t>(index), arrow, 1);
  return true;
}

bool ListArrow(Project& project, EditorState& state, Arrow arrow, bool shift, bool ctrl) {
  const int index = SelectedElement(project, state);
  if (index < 0) return false;
  if (shift) {
    Nudge(project, state, static_cast<size_t>(index), arrow, ctrl ? kLargeStep : 1);
    return true;
  }
  const Struct_gr_element& element = project.Page(state.page).elements[static_cast<size_t>(index)];
  // Without Shift, Up and Down are left to the list's own navigation, and so is any arrow on a
  // non-GROUP row.
  if (element.kind != kKindGroup || (arrow != Arrow::kLeft && arrow != Arrow::kRight)) return false;
  SetGroupOpen(project, GroupOfEntry(element), arrow == Arrow::kRight);
  RefreshElementList(project, state);
  return true;
}

DoubleClickAction DoubleClickRow(Project& project, EditorState& state, int row) {
  if (row < 0 || static_cast<size_t>(row) >= state.rows.size()) return DoubleClickAction::kNone;
  // The row is selected before it is resolved to an element, so the click selects it even when
  // nothing else happens.
  state.selected_row = row;
  const int index = SelectedElement(project, state);
  if (index < 0) return DoubleClickAction::kNone;
  const Struct_gr_element& element = project.Page(state.page).elements[static_cast<size_t>(index)];
  if (element.kind != kKindGroup) return DoubleClickAction::kEdit;
  const int group = GroupOfEntry(element);
  // The group is toggled: open becomes closed, closed becomes open.
  SetGroupOpen(project, group, !GroupOpen(project, group));
  RefreshElementList(project, state);
  return DoubleClickAction::kNone;
}

}  // namespace velk

/*
 * Selects an element on the current page. This sets the selection mode and the X and Y of the
 * panel, and optionally shows the element's links in the Visible and Input rows. SelectRow maps a
 * list row to an element index, and ClearSelection drops both the row and the mode. RevealElement
 * switches page, opens the element's group and selects the element's row.
 */
#include "editing/selection.h"

#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editing/name_rows.h"
#include "editing/page_selector.h"
#include "emulation/selection_mode.h"
#include "model/element_input.h"
#include "model/project.h"

namespace velk {
namespace {

// Which rows the panel shows for a selected element of this kind.
void ShowRowsFor(const Struct_gr_element& element, PropertyPanel& panel) {
  if (element.kind == kKindGroup) {
    panel.visible.shown = false;
    panel.input.shown = false;
    return;
  }
  panel.visible.shown = true;
  panel.input.shown = HasInputRow(element.kind);
  if (!panel.input.shown) return;
  const NameRow& input = panel.input;
  // The Input instance box shows for an entry of more than one instance. The Visible box keeps
  // what ShowLink or a pick set.
  panel.input.instance_shown =
      input.entry >= 0 && input.entries[static_cast<size_t>(input.entry)].instances > 1;
}

}  // namespace

void SelectElement(const Project& project, EditorState& state, size_t index, bool with_rows) {
  if (!PageInRange(state.page) || index >= project.Page(state.page).count()) return;
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  const Struct_gr_element& element = elements[index];
  const Selection selection = SelectionOf(element);
  state.mode = selection.mode;
  // Mode 0 returns here and leaves the panel and the rows as they were.
  if (selection.mode == kSelectNone) return;
  if (selection.mode == kSelectGroup) state.group = selection.group;

  // A GROUP entry shows where its group is: at the element right after it.
  const size_t shown = element.kind == kKindGroup ? index + 1 : index;
  if (shown < elements.size()) {
    state.panel.x = elements[shown].x;
    state.panel.y = elements[shown].y;
  }
  // With with_rows false the boxes keep the user's last choice. A GROUP entry has no links to
  // show.
  if (with_rows && element.kind != kKindGroup) {
    ShowLink(project, state.panel.visible, element.enable);
    if (const Link* input = InputLinkOf(element.params); input && HasInputRow(element.kind))
      ShowLink(project, state.panel.input, *input);
  }
  ShowRowsFor(element, state.panel);
}

void SelectRow(const Project& project, EditorState& state, int row) {
  if (row < 0 || static_cast<size_t>(row) >= state.rows.size()) {
    ClearSelection(state);
    return;
  }
  state.selected_row = row;
  SelectElement(project, state, state.rows[static_cast<size_t>(row)], true);
}

void ClearSelection(EditorState& state) {
  state.selected_row = -1;
  state.mode = kSelectNone;
}

void RevealElement(Project& project, EditorState& state, int page, size_t index) {
  if (page != state.page) ChoosePage(project, state, page);
  // ChoosePage refuses a page outside 1..10, so this also catches a page that did not change. The
  // list is then refreshed and nothing is selected.
  if (state.page != page || index >= project.Page(page).count()) {
    RefreshElementList(project, state);
    ClearSelection(state);
    return;
  }
  // The group is opened before the refresh, so that a member has a row the refreshed list can give
  // RowOfElement.
  SetGroupOpen(project, project.Page(page).elements[index].group_number, true);
  RefreshElementList(project, state);
  SelectRow(project, state, RowOfElement(state, index));
}

}  // namespace velk

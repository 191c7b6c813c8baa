/*
 * Keeps the property panel's Visible and Input rows. It fills their name boxes from the project's
 * names and the input-reference table, shows a selected element's links in them, and turns the
 * user's picks back into a reference text that is written to the element. Each NameRow holds its
 * entries, the chosen entry, the entry last chosen and the state of its instance box, and
 * OfferInstances is the only place that derives that state from the chosen entry. FillNameRows
 * must run first, or ShowLink and the choices find no entries. Both choices end in ApplyRows,
 * which applies the rows to the element and reselects it without rows, so the boxes keep the
 * user's pick.
 */
#include "editing/name_rows.h"

#include <string_view>

#include "editing/apply_move.h"
#include "editing/selection.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

NameRow& PanelRowOf(EditorState& state, PanelRow which) {
  return which == PanelRow::kVisible ? state.panel.visible : state.panel.input;
}

int InstancesOf(const NameRow& row, int entry) {
  // An entry out of range, including the -1 of a box that shows nothing, counts as zero instances,
  // so OfferInstances hides the instance box.
  if (entry < 0 || static_cast<size_t>(entry) >= row.entries.size()) return 0;
  return row.entries[static_cast<size_t>(entry)].instances;
}

// An entry of n >= 2 instances gets "1" ... "n" with `instance` chosen; one of
// a single instance hides the instance box.
void OfferInstances(NameRow& row, int instance) {
  const int count = InstancesOf(row, row.entry);
  // Example: an entry of 4 instances with instance 2 gives shown, count 4 and instance 2. An entry
  // of 1 gives hidden, 0 and 0, and RowReferenceText then returns the bare text.
  row.instance_shown = count >= 2;
  row.instance_count = row.instance_shown ? count : 0;
  row.instance = row.instance_shown ? instance : 0;
}

int EntryNamed(const NameRow& row, std::string_view text) {
  for (size_t i = 0; i < row.entries.size(); ++i)
    if (row.entries[i].text == text) return static_cast<int>(i);
  return -1;
}

// The number after a link name's dot as the instance box offers it, 0 when the
// box has no such item.
int InstanceItem(std::string_view digits, int count) {
  int value = 0;
  // More than three characters are refused before the loop, so the value cannot overflow. With
  // count 16, "12" gives 12, "07" gives 7 and "17" gives 0.
  if (digits.empty() || digits.size() > 3) return 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= count ? value : 0;
}

void ResetRow(NameRow& row) {
  row.entries.clear();
  row.entry = -1;
  row.instance_count = 0;
  row.instance = 0;
  row.instance_shown = false;
}

// The change of a row, once the boxes show the user's choice.
void ApplyRows(Project& project, EditorState& state, PanelRow which) {
  const int index = SelectedElement(project, state);
  if (index < 0) return;
  Struct_gr_element& element = project.Page(state.page).elements[static_cast<size_t>(index)];
  // A GROUP entry has no ENABLE; its row can still be selected under a shown
  // Visible row, in mode 0 after a delete.
  if (which == PanelRow::kVisible && element.kind != kKindGroup) {
    const std::string text = RowReferenceText(state.panel.visible);
    // Only a text beginning with "@" is kept as the ENABLE name. Any other text clears it,
    // including the empty text of a hidden row.
    element.enable_name = text.starts_with("@") ? text : std::string();
  }
  // A zero offset, so the element takes what the rows now name without moving.
  ApplyMove(project, state, 0, 0);
  // Reselecting with with_rows false leaves the user's pick in the boxes instead of reading the
  // element's links back into them.
  SelectElement(project, state, static_cast<size_t>(index), false);
}

}  // namespace

void FillNameRows(const Project& project, EditorState& state) {
  NameRow& visible = state.panel.visible;
  NameRow& input = state.panel.input;
  ResetRow(visible);
  ResetRow(input);
  for (const NameEntry& name : project.names) {
    // A name with a digital value goes to Visible. A name with only an analogue value goes to
    // Input, and a name with neither is listed in no box.
    if (!name.digital.Empty()) visible.entries.push_back({name.name, 1});
    else if (!name.analogue.Empty()) input.entries.push_back({name.name, 1});
  }
  for (const InputReference& reference : kInputReferences) {
    NameRow& row = reference.kind == ValueKind::Digital ? visible : input;
    row.entries.push_back({std::string(reference.name), reference.count});
  }
  // -1 marks an empty box. The Input instance box stays hidden from ResetRow, because only Visible
  // gets OfferInstances.
  visible.entry = visible.entries.empty() ? -1 : 0;
  input.entry = input.entries.empty() ? -1 : 0;
  OfferInstances(visible, 1);
}

void ShowLink(const Project& project, NameRow& row, Link link) {
  const std::string name = SlotNameOrAlias(project, link);
  const size_t dot = name.find('.');
  // When there is no dot, find returns npos and substr takes the whole name. A name that no entry
  // has gives -1.
  row.entry = EntryNamed(row, std::string_view(name).substr(0, dot));
  // Recording the shown entry means that picking it again keeps the instance shown here rather
  // than resetting to 1.
  row.last_entry = row.entry;
  const std::string_view after = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
  OfferInstances(row, InstanceItem(after, InstancesOf(row, row.entry)));
}

std::string RowReferenceText(const NameRow& row) {
  if (!row.shown || row.entry < 0 || static_cast<size_t>(row.entry) >= row.entries.size()) return {};
  std::string text = row.entries[static_cast<size_t>(row.entry)].text;
  if (!row.instance_shown) return text;
  text += ".";
  // With instance 0 the text ends in a bare dot, as "NAME.".
  if (row.instance > 0) text += std::to_string(row.instance);
  return text;
}

void ChooseNameEntry(Project& project, EditorState& state, PanelRow which, int entry) {
  NameRow& row = PanelRowOf(state, which);
  if (!row.shown || entry < 0 || static_cast<size_t>(entry) >= row.entries.size()) return;
  row.entry = entry;
  // Picking the entry already chosen keeps its instance; only a different entry starts again at
  // instance 1.
  if (entry != row.last_entry) {
    OfferInstances(row, 1);
    row.last_entry = entry;
  }
  ApplyRows(project, state, which);
}

void ChooseNameInstance(Project& project, EditorState& state, PanelRow which, int instance) {
  NameRow& row = PanelRowOf(state, which);
  // The instance must lie in 1..instance_count, and a hidden instance box accepts none.
  if (!row.shown || !row.instance_shown || instance < 1 || instance > row.instance_count) return;
  row.instance = instance;
  ApplyRows(project, state, which);
}

}  // namespace velk

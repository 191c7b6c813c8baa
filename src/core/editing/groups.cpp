/*
 * Edits the groups of a page's element list. A group is a GROUP entry element (kKindGroup,
 * GroupRef params, its name in the comment) together with a record in project.groups at its
 * number, and its members are the page's elements whose group_number matches. Creating inserts the
 * entry before the selected element and takes the number from project.next_group, which only ever
 * grows. Joining and leaving reorder the page with MoveElement and set the element's group_number.
 * After each change ShowElement rebuilds the list and selects the element's row. The selection
 * always comes from EditorState through SelectedElement.
 */
#include "editing/groups.h"

#include <algorithm>

#include "editing/add_element.h"
#include "editing/delete_element.h"
#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editing/selection.h"
#include "model/project.h"

namespace velk {
namespace {

using Elements = std::vector<Struct_gr_element>;

// The selected element, or nullptr.
const Struct_gr_element* Selected(const Project& project, const EditorState& state) {
  const int index = SelectedElement(project, state);
  // A negative index means nothing is selected.
  return index < 0 ? nullptr : &project.Page(state.page).elements[static_cast<size_t>(index)];
}

// Group 0 means no group, so record 0 is never a group; valid numbers run from 1 to kGroupRecords
// - 1.
bool InGroupTable(int group) { return group >= 1 && group < static_cast<int>(kGroupRecords); }

// Lists the page again and selects the row of element `index` with rows.
void ShowElement(Project& project, EditorState& state, size_t index) {
  // The list is rebuilt before the row is looked up, because the row of an index depends on the
  // new order and on which groups are open.
  RefreshElementList(project, state);
  SelectRow(project, state, RowOfElement(state, index));
}

// The first member of `group` and the end of the run of members from there;
// both right after the GROUP entry when the group has no member.
std::pair<size_t, size_t> MemberRun(const Elements& elements, int group, size_t entry) {
  size_t first = 0;
  while (first < elements.size() && elements[first].group_number != group) ++first;
  // An empty group yields first = end = entry + 1, the place right after its GROUP entry.
  if (first == elements.size()) return {entry + 1, entry + 1};
  size_t end = first;
  while (end < elements.size() && elements[end].group_number == group) ++end;
  return {first, end};
}

}  // namespace

int EntryOfGroup(const Project& project, int page, int group) {
  if (!PageInRange(page) || !InGroupTable(group)) return -1;
  const Elements& elements = project.Page(page).elements;
  for (size_t i = 0; i < elements.size(); ++i)
    if (GroupOfEntry(elements[i]) == group) return static_cast<int>(i);
  return -1;
}

std::vector<int> GroupsOfPage(const Project& project, int page) {
  std::vector<int> groups;
  for (int g = 1; g < static_cast<int>(kGroupRecords); ++g)
    if (project.groups[static_cast<size_t>(g)].page == page && EntryOfGroup(project, page, g) >= 0) groups.push_back(g);
  return groups;
}

std::optional<GroupChoices> GroupChoicesFor(const Project& project, const EditorState& state) {
  const Struct_gr_element* element = Selected(project, state);
  if (!element || element->kind == kKindGroup) return std::nullopt;
  GroupChoices choices;
  choices.groups = GroupsOfPage(project, state.page);
  for (int g : choices.groups) choices.names.push_back(project.groups[static_cast<size_t>(g)].name);
  choices.member = element->group_number != 0;
  return choices;
}

bool CanCreateGroup(const Project& project, const EditorState& state) {
  const Struct_gr_element* element = Selected(project, state);
  return element && element->kind != kKindGroup && element->group_number == 0;
}

std::optional<std::string> CreateGroupRefusal(const Project& project, const EditorState& state) {
  // Refused once next_group reaches kGroupRecords, or when the page is full, since the GROUP entry
  // adds an element.
  if (project.next_group >= static_cast<int>(kGroupRecords)) return std::string(kGroupLimit);
  if (project.Page(state.page).count() >= kMaxElements) return std::string(kPageFull);
  return std::nullopt;
}

int CreateGroup(Project& project, EditorState& state, std::string_view name) {
  if (!CanCreateGroup(project, state) || CreateGroupRefusal(project, state)) return 0;
  if (name.size() > kMaxGroupNameBytes) return 0;
  // The selected element's index becomes the entry's; InsertElement puts the entry there and moves
  // the element to index + 1.
  const size_t index = static_cast<size_t>(SelectedElement(project, state));
  const int group = project.next_group;
  Struct_gr_element entry;
  entry.page = static_cast<uint8_t>(state.page);
  entry.kind = kKindGroup;
  entry.params = GroupRef{group};
  entry.comment = std::string(name);
  if (!InsertElement(project, state.page, index, entry)) return 0;
  // The record is written and next_group raised only after the insertion succeeded, so a failed
  // insert uses up no number.
  project.groups[static_cast<size_t>(group)] = GroupRecord{state.page, 0, group, std::string(name)};
  ++project.next_group;
  project.Page(state.page).elements[index + 1].group_number = static_cast<uint8_t>(group);
  // The new group is closed: its entry's row shows where the element was.
  ShowElement(project, state, index);
  return group;
}

std::optional<GroupMove> JoinGroup(Project& project, EditorState& state, int group) {
  const Struct_gr_element* element = Selected(project, state);
  if (!element || element->kind == kKindGroup || element->group_number == group) return std::nullopt;
  const int entry = EntryOfGroup(project, state.page, group);
  if (entry < 0 || project.groups[static_cast<size_t>(group)].page != state.page) return std::nullopt;
  Elements& elements = project.Page(state.page).elements;
  const size_t from = static_cast<size_t>(SelectedElement(project, state));
  const auto [first, end] = MemberRun(elements, group, static_cast<size_t>(entry));
  // From above the element ends before the first member, which moves up one
  // place as it leaves; from below it ends after the last one.
  const size_t to = from < first ? first - 1 : end;
  MoveElement(elements, from, to);
  elements[to].group_number = static_cast<uint8_t>(group);
  // Opened so that the row of the moved element is shown and can be selected.
  SetGroupOpen(project, group, true);
  ShowElement(project, state, to);
  return GroupMove{from, to};
}

std::optional<GroupMove> LeaveGroup(Project& project, EditorState& state) {
  const Struct_gr_element* element = Selected(project, state);
  if (!element || element->group_number == 0) return std::nullopt;
  Elements& elements = project.Page(state.page).elements;
  const size_t from = static_cast<size_t>(SelectedElement(project, state));
  size_t to = from;
  while (to > 0 && elements[to].group_number != 0) --to;
  MoveElement(elements, from, to);
  elements[to].group_number = 0;
  ShowElement(project, state, to);
  return GroupMove{from, to};
}

int SelectedGroupEntry(const Project& project, const EditorState& state) {
  const Struct_gr_element* element = Selected(project, state);
  return element ? GroupOfEntry(*element) : 0;
}

bool RenameGroup(Project& project, EditorState& state, std::string_view name) {
  const int group = SelectedGroupEntry(project, state);
  if (!InGroupTable(group) || name.size() > kMaxGroupNameBytes) return false;
  // Both names change together: the list shows the comment, and the members are saved with the
  // record's name.
  project.Page(state.page).elements[static_cast<size_t>(SelectedElement(project, state))].comment = std::string(name);
  project.groups[static_cast<size_t>(group)].name = std::string(name);
  return true;
}

PlacedElements DeleteGroup(Project& project, EditorState& state) {
  const int group = SelectedGroupEntry(project, state);
  if (group == 0) return {};
  const size_t entry = static_cast<size_t>(SelectedElement(project, state));
  const Elements& elements = project.Page(state.page).elements;
  PlacedElements deleted;
  for (size_t i = 0; i < elements.size(); ++i)
    if (i == entry || elements[i].group_number == group) deleted.push_back({i, elements[i]});
  // The row is read before the deletion, which SettleAfterDelete needs to choose the next
  // selection.
  const int row = state.selected_row;
  TakePlaced(project, state.page, deleted);
  SettleAfterDelete(project, state, row);
  return deleted;
}

void MoveElement(Elements& elements, size_t from, size_t to) {
  // An index out of range leaves the page as it is.
  if (from >= elements.size() || to >= elements.size()) return;
  const auto at = [&elements](size_t i) { return elements.begin() + static_cast<std::ptrdiff_t>(i); };
  // Example on [a,b,c,d]: from 1 to 3 gives [a,c,d,b], and from 3 to 1 gives [a,d,b,c].
  if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
  else std::rotate(at(to), at(from), at(from + 1));
}

}  // namespace velk

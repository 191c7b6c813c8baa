#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_state.h"
#include "editing/placed_elements.h"

// Groups of a page: creating one from an element (Create to group, Shift+G),
// joining and leaving one (Add to group, Ctrl+G, and the popup's "Add to
// group2"), renaming one (Edit on its GROUP entry) and deleting one with its
// members (Delete on its GROUP entry). A group's members stand in one run
// right after its GROUP entry. The window asks for the name in TfGroup or
// for the group in TfAddToGroup, calls one of these through the document and
// mirrors the list. Opening and closing a group are editor_keys.h's.

namespace velk {

struct Project;

inline constexpr std::string_view kGroupLimit = "Достигнут лимит по группам";
inline constexpr std::string_view kNoGroups = "Нет созданных групп";
inline constexpr std::string_view kRemoveFromGroup = "Remove from group";
inline constexpr std::string_view kNewGroupName = "GroupName";
inline constexpr std::string_view kDeleteGroupQuestion = "Delete all elements with group?";

// The index of group `group`'s GROUP entry on `page`, or -1.
int EntryOfGroup(const Project& project, int page, int group);

// The groups a page offers: the group records of the page whose GROUP entry
// is on it, in number order. A deleted group keeps its record, so that its
// number is never given again, but it is no longer offered.
std::vector<int> GroupsOfPage(const Project& project, int page);

// What Add to group and the popup's "Add to group2" offer for the selected
// element: the page's groups with their names, and "Remove from group" last
// when the element is in a group. Nothing without a selected element or for
// a GROUP entry.
struct GroupChoices {
  std::vector<int> groups;
  std::vector<std::string> names;
  bool member = false;
};
std::optional<GroupChoices> GroupChoicesFor(const Project& project, const EditorState& state);

// Whether Create to group applies: a selected element that is in no group
// and is not a GROUP entry.
bool CanCreateGroup(const Project& project, const EditorState& state);

// Why a new group cannot be made now: the group limit ("Достигнут лимит по
// группам": the next number would pass 99) or a full page (the GROUP entry
// needs a place). Nothing when it can.
std::optional<std::string> CreateGroupRefusal(const Project& project, const EditorState& state);

// Makes group `next_group` named `name` on the current page: its GROUP entry
// stands right before the selected element, which becomes its one member;
// the group starts closed and its entry's row is selected. The new number,
// or 0 (nothing changed) when Create to group does not apply, a refusal
// holds or the name passes a group record's 99 bytes.
int CreateGroup(Project& project, EditorState& state, std::string_view name);

// Where a join or a leave took the selected element on the page.
struct GroupMove {
  size_t from = 0;
  size_t to = 0;
};

// The selected element joins group `group` of the current page: coming from
// below the group it becomes its last member, from above its first, and a
// group without members takes it right after its GROUP entry. The group is
// opened and the element's row selected. Nothing for a GROUP entry, a group
// the page does not offer, or the group the element is in already.
std::optional<GroupMove> JoinGroup(Project& project, EditorState& state, int group);

// The selected member leaves its group: it goes to no group, just above the
// nearest ungrouped element over it (its GROUP entry), and its row is
// selected. Nothing for an element in no group.
std::optional<GroupMove> LeaveGroup(Project& project, EditorState& state);

// The group number of the selected GROUP entry, 0 when no GROUP entry is selected.
int SelectedGroupEntry(const Project& project, const EditorState& state);

// The selected GROUP entry's name becomes `name`: the entry's comment, which
// the list shows, and the group record's name, which its members are saved
// with. False (nothing changed) without a selected GROUP entry or for a
// name over a record's 99 bytes.
bool RenameGroup(Project& project, EditorState& state, std::string_view name);

// Deletes the selected GROUP entry and every member of its group on the
// page, those a closed group hides included, then settles the list as a
// plain delete does. The elements taken off, at the indexes they had; none
// when no GROUP entry is selected. The group's number is never given again.
PlacedElements DeleteGroup(Project& project, EditorState& state);

// Moves element `from` of the page to index `to` (the index it has once
// moved), the elements between closing up behind it.
void MoveElement(std::vector<Struct_gr_element>& elements, size_t from, size_t to);

}  // namespace velk

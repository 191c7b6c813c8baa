#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "editing/editor_state.h"

// Up and Down (the popup menu, Ctrl+Z and Ctrl+X): the selected element, or
// a selected GROUP entry with its members, changes places on the page. The
// window calls MoveSelectedUp or MoveSelectedDown and mirrors the list.

namespace velk {

struct Project;

// A change of places as std::rotate(first, middle, last) does it on the
// page's elements; the element that was selected goes from `moved_from` to
// `moved_to`.
struct Rotation {
  size_t first = 0;
  size_t middle = 0;
  size_t last = 0;
  size_t moved_from = 0;
  size_t moved_to = 0;
  friend bool operator==(const Rotation&, const Rotation&) = default;
};

// Where Up and Down take element `index`, or nothing when it stays:
// - a member swaps with its neighbour only inside its group;
// - an ungrouped element swaps with an ungrouped neighbour (going down, not
//   with a GROUP entry) and otherwise passes a whole group block (the GROUP
//   entry and the run of grouped elements after it) in one step;
// - a GROUP entry moves with its block: one place when the neighbour is
//   ungrouped (going down: not a GROUP entry), past the neighbouring block
//   otherwise. The first element never moves up.
std::optional<Rotation> UpRotation(const std::vector<Struct_gr_element>& elements, size_t index);
std::optional<Rotation> DownRotation(const std::vector<Struct_gr_element>& elements, size_t index);

// Applies a rotation to the current page, refreshes the list and selects the
// moved element's row with rows.
void RotateElements(Project& project, EditorState& state, const Rotation& rotation);

// Up needs a selected row other than the first, Down one other than the last.
// The rotation made, or nothing when the element stayed.
std::optional<Rotation> MoveSelectedUp(Project& project, EditorState& state);
std::optional<Rotation> MoveSelectedDown(Project& project, EditorState& state);

// The rotation that puts the elements back.
Rotation Reversed(const Rotation& rotation);

}  // namespace velk

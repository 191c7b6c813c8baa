#pragma once

#include <cstdint>
#include <vector>

#include "editing/editor_state.h"

// Apply: the one step through which the mouse, the arrow keys, the spin
// edits, the offset edits and the name rows change the selected element.
// The window never calls it directly; the operations that do are listed in
// the headers of this folder.

namespace velk {

struct Project;

// Moves the selected element by (dx, dy) and links it to what the Visible
// and Input rows name:
// - a GROUP entry moves every member of its group on the page (the spin
//   edits then show the first member's X and Y) and changes nothing else;
// - any other kind moves itself, then takes the ENABLE link the Visible text
//   resolves to and, for the kinds with an Input row, the INPUT link the
//   Input text resolves to; a text that resolves to nothing changes nothing.
// X and Y are held at the ends of their 32-bit range rather than wrapped.
void ApplyMove(Project& project, EditorState& state, int64_t dx, int64_t dy);

// The elements of the current page that ApplyMove would change: the selected
// element, or the members of a selected GROUP entry's group.
std::vector<size_t> ElementsMovedByApply(const Project& project, const EditorState& state);

// v + d held to the 32-bit range.
int32_t HeldSum(int32_t v, int64_t d);

}  // namespace velk

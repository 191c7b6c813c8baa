#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "editing/editor_state.h"

// The X and Y spin edits and the offset edits beside them. The window calls
// TypePosition when the user changes a spin edit while it has the focus (not
// when it mirrors the state into it), asks OffsetKeyAccepted for each key
// typed into an offset edit, and calls EnterOffset on Enter.

namespace velk {

struct Project;

enum class Axis { kX, kY };

// Moves the selection so that its X (or Y) becomes `value`: the selected
// element itself, or for a GROUP entry its group by how far the element right
// after the entry is from `value`. Nothing happens without a selected row or
// for a GROUP entry that ends the page.
void TypePosition(Project& project, EditorState& state, Axis axis, int32_t value);

// An offset edit takes only digits, "+", "-" and Backspace ('\b'), and
// nothing while no row is selected.
bool OffsetKeyAccepted(const Project& project, const EditorState& state, char key);

// An offset edit's text as a number: an optional sign and digits that fit 32
// bits; anything else (empty, a lone sign, two signs, a number beyond 32
// bits) is no number.
std::optional<int32_t> ReadOffset(std::string_view text);

// Enter in an offset edit: a text that is a number moves the selection by it
// along the edit's axis and true tells the window to empty the edit; any
// other text stays in the edit and nothing moves.
bool EnterOffset(Project& project, EditorState& state, Axis axis, std::string_view text);

}  // namespace velk

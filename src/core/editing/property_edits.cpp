/*
 * Turns the X and Y spin edits and the offset edits into moves of the selection along one axis,
 * all through ApplyMove. A typed position becomes its distance from the current position, and an
 * entered offset is the distance itself.
 */
#include "editing/property_edits.h"

#include <charconv>

#include "editing/apply_move.h"
#include "model/project.h"

namespace velk {
namespace {

void MoveAlong(Project& project, EditorState& state, Axis axis, int64_t distance) {
  if (axis == Axis::kX) ApplyMove(project, state, distance, 0);
  else ApplyMove(project, state, 0, distance);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void TypePosition(Project& project, EditorState& state, Axis axis, int32_t value) {
  const int index = SelectedElement(project, state);
  if (index < 0) return;
  const std::vector<Struct_gr_element>& elements = project.Page(state.page).elements;
  // A GROUP entry's place is that of the element right after it.
  const size_t shown = elements[static_cast<size_t>(index)].kind == kKindGroup ? static_cast<size_t>(index) + 1
                                                                                : static_cast<size_t>(index);
  if (shown >= elements.size()) return;
  const int32_t current = axis == Axis::kX ? elements[shown].x : elements[shown].y;
  // Subtracting in 64 bits keeps the distance from overflowing when the value and the position
  // have opposite signs. Example: x 40 typed as 100 moves by 60.
  MoveAlong(project, state, axis, int64_t{value} - current);
}

bool OffsetKeyAccepted(const Project& project, const EditorState& state, char key) {
  if (SelectedElement(project, state) < 0) return false;
  return IsDigit(key) || key == '+' || key == '-' || key == '\b';
}

std::optional<int32_t> ReadOffset(std::string_view text) {
  // from_chars reads a "-" but not a "+"; a "+" must be followed by a digit.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Removing the "+" first means "+-5" reaches this check and is refused.
    if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, as in "12a" or "1+2", or a value beyond 32 bits reject the whole text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool EnterOffset(Project& project, EditorState& state, Axis axis, std::string_view text) {
  const std::optional<int32_t> value = ReadOffset(text);
  if (!value) return false;
  MoveAlong(project, state, axis, *value);
  return true;
}

}  // namespace velk

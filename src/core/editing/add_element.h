#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "editing/editor_state.h"
#include "model/elements.h"

// Adding an element (the Add menu and the tool buttons). The window asks
// BeginAdd for the kind's dialog caption and presets (or the message that
// refuses the add), shows the kind's dialog on NewParams, and on Ok hands the
// record to AddElement; the IMAGE add shows the image choice instead and adds
// an ImageParams of the chosen index.

namespace velk {

struct Project;

struct AddKind {
  uint32_t kind = 0;
  const char* caption = "";  // the dialog's caption while adding
  bool needs_colour = false;  // the colour library is checked first
  bool needs_font = false;
  int32_t x = 0;  // where the element stands
  int32_t y = 0;
  int32_t preset_x = 0;  // what the X and Y spin edits show meanwhile
  int32_t preset_y = 0;
};

// The row of the add table for an element kind, nullptr for GROUP and the
// placeholder codes.
const AddKind* AddKindOf(uint32_t kind);

inline constexpr const char* kNoColours = "Color library is empty!";
inline constexpr const char* kNoFonts = "Font library is empty!";
inline constexpr const char* kPageFull = "The page already holds 1000 elements.";

// Checks that the page has room, sets the spin edits to the kind's presets
// and makes the kind's library checks in order: the message that refuses the
// add, or nothing when the dialog may open. The current comment is emptied,
// as the dialog's Name field starts from it.
std::optional<std::string> BeginAdd(Project& project, EditorState& state, const AddKind& add);

// The record a new element of `kind` starts from.
ElementParams NewParams(const Project& project, uint32_t kind);

// Where a new element goes: just before the selected element and in its
// group (a GROUP entry belongs to no group), or first on the page in no group
// without a selection; `row` is the row selected afterwards.
struct AddPlace {
  size_t index = 0;
  uint8_t group = 0;
  int row = 0;
};
AddPlace PlaceForAdd(const Project& project, const EditorState& state);

// The element the add makes: ENABLE linked to HI, the current page, the
// place's group, the kind's position, `params`, the current comment.
Struct_gr_element NewElement(const Project& project, const EditorState& state, const AddKind& add,
                             const AddPlace& place, ElementParams params);

// Puts `element` at `place` on the current page, lists the page anew and
// selects the place's row. False (nothing changed) when the page is full.
bool InsertNewElement(Project& project, EditorState& state, const AddPlace& place,
                      const Struct_gr_element& element);

}  // namespace velk

#pragma once

#include <string_view>

// The @names through which elements are linked, kept in the elements so that
// a rebuilt logic can link them again: Build calls this before it empties the
// logic part of the model.

namespace velk {

struct Project;

// What Build and this walk say of an element of a kind the editor does not know.
inline constexpr std::string_view kStrangeElement = "Попалось что-то непонятное :)";

// For every element of every page but GROUP entries: the ENABLE link's name
// (SlotNameOrAlias) becomes the ENABLE name when it is an @name, else the
// ENABLE name is cleared; the INPUT link's name becomes the INPUT name when
// it is an @name, else the INPUT name stays. An element of a kind the editor
// does not know stops the walk with the message "Попалось что-то непонятное :)".
void RefreshEnableInputNames(Project& project);

}  // namespace velk

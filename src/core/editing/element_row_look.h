#pragma once

#include <string>

#include "model/elements.h"

// What one row of the element list shows, for the list's delegate to paint:
// rows are kRowHeight pixels high, the icon (16 x 16) at (row left +
// icon_left, row top + 1), each text with its vertical centre at row top +
// kTextCentre. The delegate fills the row with the list's brush (the
// highlight for the selected row) and draws texts character for character.
// Only `level` changes from one preview cycle to the next.

namespace velk {

struct Project;

inline constexpr int kRowHeight = 18;
inline constexpr int kTextCentre = 8;
inline constexpr int kLevelLeft = 50;

struct ElementRowLook {
  int icon = -1;          // index in the image list, -1 none
  int icon_left = 1;      // 1, or 21 for a member of a group (indented 20)
  std::string label;      // the comment, or a TEXT element's own text when it has none (UTF-8)
  int label_left = 70;    // 70, 30 for a GROUP entry's comment
  std::string level;      // "HI" or "LO" for an element with an ENABLE link, else empty
};

ElementRowLook RowLookOf(const Project& project, const Struct_gr_element& element);

}  // namespace velk

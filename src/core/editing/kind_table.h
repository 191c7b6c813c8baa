#pragma once

#include <cstdint>

#include "model/elements.h"

// How each element kind is listed and selected. The selection mode itself is
// SelectionOf (emulation/selection_mode.h), which the preview's marks share.

namespace velk {

struct Project;

// Icons of the main window's image list: 0..9 the element kinds (also the
// add tool buttons' pictures), 10 an open group, 11 a closed one.
inline constexpr int kIconGroupOpen = 10;
inline constexpr int kIconGroupClosed = 11;

// The icon of an element kind (GROUP has none of its own), -1 for a kind the
// editor does not know.
int KindIconIndex(uint32_t kind);

// The list icon of an element, -1 for a kind the editor does not know.
int ListIcon(const Project& project, const Struct_gr_element& element);

// Whether the kind's parameter record has an INPUT link, so that the Input
// row is shown for it: DIGT, ARROW, BAR_L, BAR_T and BAR_S.
bool HasInputRow(uint32_t kind);

// Whether a GROUP entry's group is open (its members listed). Numbers outside
// the group table are closed.
bool GroupOpen(const Project& project, int group);

// Opens or closes a group; numbers outside the group table are left alone.
void SetGroupOpen(Project& project, int group, bool open);

// The group number a GROUP entry stands for, 0 for any other element.
int GroupOfEntry(const Struct_gr_element& element);

}  // namespace velk

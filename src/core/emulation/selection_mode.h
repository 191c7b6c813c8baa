#pragma once

#include "emulation/emulator.h"
#include "model/elements.h"

namespace velk {

// The marks the editor asks for when it selects an element: its kind's
// selection mode (1 for a rectangle-like mark, 2 for ARROW, TICKS and a
// circular BAR_S, 3 with the group's number for a GROUP entry) and nothing
// for a numeric DIGT of 9 or more decimals or a kind the editor does not know.
struct Selection {
  int mode = kSelectNone;
  int group = 0;
};
Selection SelectionOf(const Struct_gr_element& element);

}  // namespace velk

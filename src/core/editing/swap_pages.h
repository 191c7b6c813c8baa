#pragma once

#include "editing/editor_state.h"

// Swap page (the page selector's "SWAP", only while the logic is accepted):
// TfSwapPage names two pages and swaps them through the document; whichever
// way the window closed, the window then has the list listed anew.

namespace velk {

struct Project;

// Exchanges pages p and q whole: every element with its parameters goes to
// the other page and takes its number as PAGE, and the group records of
// each page follow their elements. Swapping again puts everything back.
// False (nothing changed) for the same page twice or a number outside 1..10.
bool SwapPages(Project& project, int p, int q);

// The current page, which keeps its number, listed anew after the swap
// window closed: nothing selected.
void ListAfterSwap(Project& project, EditorState& state);

}  // namespace velk

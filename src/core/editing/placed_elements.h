#pragma once

#include <cstddef>
#include <vector>

#include "model/elements.h"

// Elements that an edit took off a page or put on it, each with its index:
// what a group's delete and a paste hand to their undo steps.

namespace velk {

struct Project;

struct PlacedElement {
  size_t index = 0;  // the element's position on its page while it is there
  Struct_gr_element element;
};
// In ascending order of index.
using PlacedElements = std::vector<PlacedElement>;

// Puts every element at its index, lowest first, so that each index is
// where the element stands once all of them are back. False when one does
// not fit (a page outside 1..10, an index past the end, a full page); the
// ones before it stay.
bool PutPlaced(Project& project, int page, const PlacedElements& placed);

// Takes the elements at the indexes off the page, highest first.
void TakePlaced(Project& project, int page, const PlacedElements& placed);

}  // namespace velk

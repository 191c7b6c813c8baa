/*
 * Puts lists of indexed elements on a page and takes them off again. Removing the highest index
 * first keeps every lower index pointing at its element.
 */
#include "editing/placed_elements.h"

#include "model/project.h"

namespace velk {

bool PutPlaced(Project& project, int page, const PlacedElements& placed) {
  for (const PlacedElement& one : placed)
    if (!InsertElement(project, page, one.index, one.element)) return false;
  return true;
}

void TakePlaced(Project& project, int page, const PlacedElements& placed) {
  for (auto one = placed.rbegin(); one != placed.rend(); ++one) DeleteElement(project, page, one->index);
}

}  // namespace velk

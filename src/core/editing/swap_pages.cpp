/*
 * Exchanges the element lists of two pages, renumbers every element to the page it now lies on and
 * moves the group records of each page to the other page's number. ListAfterSwap then refreshes
 * and rebuilds the element list and clears the selection.
 */
#include "editing/swap_pages.h"

#include <utility>

#include "editing/element_list.h"
#include "editing/selection.h"
#include "model/project.h"

namespace velk {
namespace {

void Renumber(Page_Def& page, int number) {
  for (Struct_gr_element& element : page.elements) element.page = static_cast<uint8_t>(number);
}

}  // namespace

bool SwapPages(Project& project, int p, int q) {
  if (p == q || !PageInRange(p) || !PageInRange(q)) return false;
  std::swap(project.Page(p).elements, project.Page(q).elements);
  Renumber(project.Page(p), p);
  Renumber(project.Page(q), q);
  for (GroupRecord& record : project.groups) {
    if (record.page == p) record.page = q;
    else if (record.page == q) record.page = p;
  }
  return true;
}

void ListAfterSwap(Project& project, EditorState& state) {
  RefreshElementList(project, state);
  RebuildElementList(project, state);
  ClearSelection(state);
}

}  // namespace velk

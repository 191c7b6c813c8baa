/*
 * Takes a snapshot of the name table and of every element's ENABLE and INPUT links with their
 * @names, in page and element order. It also compares the element links of two snapshots, leaving
 * the names and @names aside.
 */
#include "editing/logic_links.h"

#include <algorithm>

#include "model/element_input.h"
#include "model/project.h"

namespace velk {

LogicLinks TakeLogicLinks(const Project& project) {
  LogicLinks links;
  links.names.reserve(project.names.size());
  for (const NameEntry& entry : project.names) links.names.push_back({entry.name, entry.digital, entry.analogue});
  for (const Page_Def& page : project.pages) {
    for (const Struct_gr_element& element : page.elements) {
      LogicLinks::Element& taken = links.elements.emplace_back();
      taken.enable = element.enable;
      taken.enable_name = element.enable_name;
      // Only read through: InputOf picks the record's INPUT fields.
      const ElementInput input = InputOf(const_cast<ElementParams&>(element.params));
      // Kinds without an INPUT keep a default Link and an empty name, so they compare equal
      // between snapshots.
      if (!input.link) continue;
      taken.input = *input.link;
      taken.input_name = *input.name;
    }
  }
  return links;
}

bool SameElementLinks(const LogicLinks& a, const LogicLinks& b) {
  // The four-iterator std::equal makes lists of different lengths unequal.
  return std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(),
                    [](const LogicLinks::Element& x, const LogicLinks::Element& y) {
                      return x.enable == y.enable && x.input == y.input;
                    });
}

}  // namespace velk

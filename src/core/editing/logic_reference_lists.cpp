/*
 * Builds the two reference lists from the input-reference table. Selector 0 fills the left list
 * and selector 1 the right; each list puts analogue entries first, and the right list then takes
 * the request families.
 */
#include "editing/logic_reference_lists.h"

#include <string_view>

#include "model/input_references.h"

namespace velk {
namespace {

std::string Listed(std::string_view name, int count) {
  std::string text(name);
  // A count of 1 or less lists the name bare; a family "ADC" with count 2 becomes "ADC.x".
  if (count > 1) text += ".x";
  return text;
}

void AddFamilies(std::vector<std::string>& list, uint8_t selector) {
  for (const ValueKind kind : {ValueKind::Analogue, ValueKind::Digital})
    for (const InputReference& reference : kInputReferences)
      if (reference.list == selector && reference.kind == kind) list.push_back(Listed(reference.name, reference.count));
}

}  // namespace

LogicReferenceLists MakeLogicReferenceLists() {
  LogicReferenceLists lists;
  AddFamilies(lists.left, 0);
  AddFamilies(lists.right, 1);
  for (const RequestFamily& family : kRequestFamilies) lists.right.push_back(Listed(family.name, family.count));
  return lists;
}

}  // namespace velk

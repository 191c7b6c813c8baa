/*
 * Walks every page's elements in order and keeps in each element the @name of its ENABLE link and
 * of any INPUT link, so a rebuilt logic can link them again.
 */
#include "editing/enable_input_names.h"

#include <string>

#include "model/element_input.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {

void RefreshEnableInputNames(Project& project) {
  for (Page_Def& page : project.pages) {
    for (Struct_gr_element& element : page.elements) {
      if (element.kind == kKindGroup) continue;
      // Because the walk stops at the first unknown kind, elements after it, on this and later
      // pages, keep their old names.
      if (!IsElementKind(element.kind)) {  // the walk stops here
        if (project.notifier) project.notifier->Inform(kStrangeElement);
        return;
      }
      const std::string enable = SlotNameOrAlias(project, element.enable);
      element.enable_name = enable.starts_with("@") ? enable : std::string();
      const ElementInput input = InputOf(element.params);
      if (!input.link) continue;
      if (const std::string alias = SlotNameOrAlias(project, *input.link); alias.starts_with("@")) *input.name = alias;
    }
  }
}

}  // namespace velk

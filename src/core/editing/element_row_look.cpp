#include "editing/element_row_look.h"

#include <variant>

#include "editing/kind_table.h"
#include "model/project.h"

namespace velk {
namespace {

constexpr int kIndent = 20;
constexpr int kGroupLabelLeft = 30;

}  // namespace

ElementRowLook RowLookOf(const Project& project, const Struct_gr_element& element) {
  ElementRowLook look;
  look.icon = ListIcon(project, element);
  // A GROUP entry has no group number of its own, so it is never indented.
  if (element.group_number != 0) look.icon_left += kIndent;
  if (!element.comment.empty()) {
    look.label = element.comment;
    if (element.kind == kKindGroup) look.label_left = kGroupLabelLeft;
  } else if (const auto* text = std::get_if<TextParams>(&element.params); text && element.kind == kKindText) {
    look.label = text->text;
  }
  if (!element.enable.Empty()) {
    const uint8_t* slot = project.Digital(element.enable);
    look.level = slot && *slot != 0 ? "HI" : "LO";
  }
  return look;
}

}  // namespace velk

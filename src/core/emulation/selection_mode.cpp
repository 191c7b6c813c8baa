/*
 * Maps an element's kind to the mark the editor draws when it selects it; DIGT, BAR_S and GROUP
 * also look at their parameters, and any kind not listed gets the default, empty Selection.
 */
#include "emulation/selection_mode.h"

#include <variant>

namespace velk {
namespace {

constexpr uint8_t kFormatNumeric = 0;
constexpr uint8_t kBarCircular = 2;
constexpr uint8_t kMarkedDecimals = 9;  // from here on a numeric readout gets no mark

}  // namespace

Selection SelectionOf(const Struct_gr_element& element) {
  switch (element.kind) {
    case kKindRectangle:
    case kKindImage:
    case kKindText:
    case kKindBarL:
    case kKindBarT:
    case kKindPictogram:
      return {kSelectElement};
    case kKindArrow:
    case kKindTicks:
      return {kSelectElementToo};
    // A DIGT whose params hold no DigtParams still gets the element mark; only a numeric one with
    // 9 or more decimals gets none.
    case kKindDigt: {
      const auto* digt = std::get_if<DigtParams>(&element.params);
      if (digt && digt->format == kFormatNumeric && digt->dps >= kMarkedDecimals) return {};
      return {kSelectElement};
    }
    case kKindBarS: {
      const auto* bar = std::get_if<BarSParams>(&element.params);
      return {bar && bar->type == kBarCircular ? kSelectElementToo : kSelectElement};
    }
    // A GROUP entry without a GroupRef gets no mark rather than group 0.
    case kKindGroup: {
      const auto* group = std::get_if<GroupRef>(&element.params);
      return group ? Selection{kSelectGroup, group->group} : Selection{};
    }
    default:
      return {};
  }
}

}  // namespace velk

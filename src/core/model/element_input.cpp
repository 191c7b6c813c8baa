#include "model/element_input.h"

#include <type_traits>

namespace velk {

ElementInput InputOf(ElementParams& params) {
  return std::visit(
      [](auto& p) -> ElementInput {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, BarLParams> || std::is_same_v<P, DigtParams> ||
                      std::is_same_v<P, ArrowParams> || std::is_same_v<P, BarSParams> ||
                      std::is_same_v<P, BarTParams>) {
          return {&p.input, &p.input_name};
        } else {
          return {};
        }
      },
      params);
}

const Link* InputLinkOf(const ElementParams& params) {
  // Reading needs the same choice of record; nothing is written through it.
  return InputOf(const_cast<ElementParams&>(params)).link;
}

}  // namespace velk

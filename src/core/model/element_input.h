#pragma once

#include <string>

#include "model/elements.h"

namespace velk {

// The INPUT link of a parameter record and the @name it was linked through.
// Only BAR_L, DIGT, ARROW, BAR_S and BAR_T have one; for every other record
// both are nullptr.
struct ElementInput {
  Link* link = nullptr;
  std::string* name = nullptr;
};
ElementInput InputOf(ElementParams& params);
const Link* InputLinkOf(const ElementParams& params);

}  // namespace velk

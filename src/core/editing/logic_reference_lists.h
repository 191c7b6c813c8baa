#pragma once

#include <string>
#include <vector>

// The logic editor's two reference lists, made from the table of input
// references: a family of several instances is listed with ".x" (ADC.x), a
// single one bare (HI).

namespace velk {

struct LogicReferenceLists {
  // The entries of list 0: analogue ones first, then digital ones.
  std::vector<std::string> left;
  // The entries of list 1 the same way, then the request blocks.
  std::vector<std::string> right;
};

LogicReferenceLists MakeLogicReferenceLists();

}  // namespace velk

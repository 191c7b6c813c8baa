#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velk {

// How the logger window reaches the logic editor's text: its current lines,
// and the text replaced by new lines as one undo step of the editor's text.
struct LogicTextAccess {
  std::function<std::vector<std::string>()> lines;
  std::function<void(const std::vector<std::string>& lines)> replace;
};

}  // namespace velk

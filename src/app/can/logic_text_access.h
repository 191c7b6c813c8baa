#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace velk {

// How the CAN channel windows reach the logic editor's text: its current
// lines, and replacing them all as one undo step of that text. The logic
// editor gives both; tests give their own.
struct LogicTextAccess {
  std::function<std::vector<std::string>()> lines;
  std::function<void(const std::vector<std::string>& lines)> replace;
};

// A message box of the CAN windows (an information box with an OK button);
// tests record the texts instead.
using CanInform = std::function<void(const QString& text)>;

}  // namespace velk

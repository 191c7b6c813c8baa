/*
 * Splits the editor's text into lines and joins lines back with "\n".
 */
#include "editing/logic_text.h"

namespace velk {

std::vector<std::string> SplitLogicText(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.emplace_back(text.substr(start, at - start));
    // "\r\n" is one break: "a\r\nb" gives "a" and "b", with no empty line between them.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  // The text after the last break is always a line, so "a\n" gives "a" and "".
  lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLogicText(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace velk

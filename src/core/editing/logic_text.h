#pragma once

#include <string>
#include <string_view>
#include <vector>

// The logic text between the project's lines and the logic editor's one
// block of text.

namespace velk {

// The editor's text as lines, broken where the editor control breaks them: at
// "\r\n", "\n" and "\r". An empty text is no line at all, so that Build sees
// an empty editor.
std::vector<std::string> SplitLogicText(std::string_view text);

// The lines as the editor holds them, joined by "\n".
std::string JoinLogicText(const std::vector<std::string>& lines);

}  // namespace velk

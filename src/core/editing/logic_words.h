#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The words the logic editor offers: the word at the caret, which its
// colouring highlights everywhere, and the auto-completion list.

namespace velk {

// The word around byte `column` of `line` (the word the caret is in or just
// after): word bytes on both sides, and an "@" that begins it. Empty when the
// caret touches no word.
std::string_view WordAt(std::string_view line, size_t column);

// The auto-completion list, in its order.
inline constexpr std::array<std::string_view, 13> kLogicCompletions = {
    "AND",          "OR",           "NOT",        "AXIS",     "CONVERT", "COMPARE", "TIM",
    "CAN1_CHANNEL", "CAN2_CHANNEL", "CAN1_TIMEOUT", "CAN2_TIMEOUT", "CAN_STREAM", "CAN1_OUT"};

// The completions that begin with `prefix` (case-sensitive, as the script's
// keywords are), in the list's order.
std::vector<std::string> CompletionsFor(std::string_view prefix);

}  // namespace velk

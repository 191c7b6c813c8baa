/*
 * Colours one line of logic text byte by byte, and finds the lines that hold a given word.
 * StyleLogicLine walks the line in runs: a comment, quoted text, a number, a word, or a single
 * other byte. It asks LogicWordLists for a word's style, and the lists check the highlight first,
 * then the reference and output words, then the user's @names. LinesHoldingWord gives the line
 * starts the editor restyles when the highlight word changes.
 */
#include "editing/logic_colouring.h"

#include <algorithm>
#include <array>

#include "model/input_references.h"

namespace velk {
namespace {

constexpr std::array<std::string_view, 8> kOutputWords = {"KWP_REQUEST", "UDS_REQUEST", "BMW_REQUEST", "CAN1_OUT",
                                                          "AUX",         "LED",         "TV_SETUP",    "axis"};

// A digit cannot start a word, so "2ADC" is the number run "2" followed by the word "ADC".
bool IsWordStart(char c) { return c == '@' || (IsLogicWordByte(c) && (c < '0' || c > '9')); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A number from a digit: "0x" and hexadecimal digits, or digits and points.
size_t NumberEnd(std::string_view line, size_t at) {
  size_t end = at + 1;
  // "0x1F" takes the hexadecimal branch, and "0x" alone ends just after the x; otherwise points
  // are not counted, so "1.2.3" is one number run.
  if (line[at] == '0' && end < line.size() && (line[end] == 'x' || line[end] == 'X')) {
    ++end;
    while (end < line.size() && IsHexDigit(line[end])) ++end;
    return end;
  }
  while (end < line.size() && (IsDigit(line[end]) || line[end] == '.')) ++end;
  return end;
}

size_t WordEnd(std::string_view line, size_t at) {
  size_t end = at + 1;
  while (end < line.size() && IsLogicWordByte(line[end])) ++end;
  return end;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

LogicWordLists::LogicWordLists(const std::vector<std::string>& user_names) {
  // Insertion keeps the first style of a word: the lists' order decides.
  for (const ValueKind kind : {ValueKind::Digital, ValueKind::Analogue})
    for (const InputReference& reference : kInputReferences)
      if (reference.kind == kind)
        references_.emplace(reference.name, kind == ValueKind::Digital ? kLogicDigital : kLogicAnalogue);
  for (std::string_view word : kOutputWords) references_.emplace(word, kLogicOutput);
  SetUserNames(user_names);
}

void LogicWordLists::SetUserNames(const std::vector<std::string>& names) {
  user_names_ = {names.begin(), names.end()};
}

LogicStyle LogicWordLists::StyleOfWord(std::string_view word) const {
  // The highlight outranks every list; an empty highlight matches nothing.
  if (!highlight_.empty() && word == highlight_) return kLogicHighlight;
  if (const auto reference = references_.find(word); reference != references_.end()) return reference->second;
  return user_names_.contains(word) ? kLogicUserName : kLogicDefault;
}

void StyleLogicLine(std::string_view line, const LogicWordLists& words, std::span<uint8_t> styles) {
  // `styles` must hold at least line.size() entries, since runs are painted by offset into it.
  const auto paint = [&](size_t from, size_t to, LogicStyle style) {
    std::fill(styles.begin() + static_cast<std::ptrdiff_t>(from), styles.begin() + static_cast<std::ptrdiff_t>(to),
              style);
  };
  size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    size_t end = at + 1;
    LogicStyle style = kLogicDefault;
    // "//" starts a comment only at a run's start, so a "//" inside quotes stays quoted.
    if (c == '/' && end < line.size() && line[end] == '/') {
      end = line.size();
      style = kLogicComment;
    } else if (c == '"' || c == '\'') {
      // Up to the closing quote; an open quote ends with its line.
      const size_t close = line.find(c, end);
      end = close == std::string_view::npos ? line.size() : close + 1;
      style = c == '"' ? kLogicDoubleQuoted : kLogicSingleQuoted;
    } else if (IsDigit(c)) {
      end = NumberEnd(line, at);
      style = kLogicNumber;
    } else if (IsWordStart(c)) {
      end = WordEnd(line, at);
      // The whole run, including a leading "@", is looked up byte for byte.
      style = words.StyleOfWord(line.substr(at, end - at));
    }
    paint(at, end, style);
    at = end;
  }
}

std::vector<size_t> LinesHoldingWord(std::string_view text, std::string_view word) {
  std::vector<size_t> starts;
  if (word.empty()) return starts;
  size_t from = 0;
  while (true) {
    const size_t found = text.find(word, from);
    if (found == std::string_view::npos) return starts;
    const size_t after = found + word.size();
    // Only the byte after a match is checked: "ADC" in "ADC1" is skipped, but a line with "XADC"
    // still counts.
    if (after < text.size() && IsLogicWordByte(text[after])) {
      from = found + 1;
      continue;
    }
    size_t start = found;
    while (start > 0 && !IsLineEnd(text[start - 1])) --start;
    starts.push_back(start);
    // Skipping to the line's end lists a line with several matches once and keeps the offsets
    // ascending.
    from = after;
    while (from < text.size() && !IsLineEnd(text[from])) ++from;
  }
}

}  // namespace velk

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// How the logic editor colours its text. A line's colours depend on that line
// alone (no comment or quote runs past its line), so the editor restyles only
// the lines a key changed.

namespace velk {

// The styles, numbered as the editor control numbers them.
enum LogicStyle : uint8_t {
  kLogicDefault = 0,
  kLogicComment,       // from "//" to the end of the line
  kLogicNumber,        // 12, 1.5, 0x1F
  kLogicDoubleQuoted,  // "text", up to the closing quote or the line's end
  kLogicSingleQuoted,  // 'text' the same way
  kLogicHighlight,     // the word at the caret
  kLogicDigital,       // the table's digital references
  kLogicAnalogue,      // its analogue references
  kLogicOutput,        // output and request statements
  kLogicUserName,      // the project's @names
};
inline constexpr int kLogicStyleCount = 10;

// Bytes that make up words: ASCII letters, digits, "_" and every byte of a
// UTF-8 sequence (Cyrillic @names). A word starts with one of them but a
// digit, or with "@".
constexpr bool IsLogicWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '_' || byte >= 0x80;
}

// The five word lists in their order: a word takes the style of the first
// list that holds it. Words compare byte for byte, as the script's keywords
// do, so the output list's lower-case "axis" colours only "axis".
class LogicWordLists {
 public:
  // The lists as the window refills them when it is shown: no highlight,
  // the table's digital and analogue names (without ".x"), the output and
  // request words, and `user_names`.
  explicit LogicWordLists(const std::vector<std::string>& user_names = {});

  void SetHighlight(std::string_view word) { highlight_ = word; }
  const std::string& highlight() const { return highlight_; }
  void SetUserNames(const std::vector<std::string>& names);

  LogicStyle StyleOfWord(std::string_view word) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::string highlight_;
  std::unordered_map<std::string, LogicStyle, Hash, std::equal_to<>> references_;
  std::unordered_set<std::string, Hash, std::equal_to<>> user_names_;
};

// The style of every byte of `line` (styles.size() == line.size()); line-end
// bytes get the default style.
void StyleLogicLine(std::string_view line, const LogicWordLists& words, std::span<uint8_t> styles);

// Where a change of the highlight word can change colours: the start offsets,
// ascending, of the lines of `text` (ended by "\r\n", "\n" or "\r") that hold
// `word` not followed by a word byte. Every line where it is a word of its
// own is among them; an empty word is in none.
std::vector<size_t> LinesHoldingWord(std::string_view text, std::string_view word);

}  // namespace velk

/*
 * Decides how spin-edit texts are checked, read, stored and shown under a NumberRule, using
 * RangeOf's bounds and whether a point is allowed. It also fits one-line texts to byte limits by
 * dropping breaking characters and trimming whole UTF-8 sequences.
 */
#include "editing/field_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velk {
namespace {

struct Range {
  double min = 0;
  double max = 0;
  bool decimal = false;
};

constexpr double kRealMax = std::numeric_limits<float>::max();
constexpr double kWholeMin = std::numeric_limits<int32_t>::min();
constexpr double kWholeMax = std::numeric_limits<int32_t>::max();

Range RangeOf(NumberRule rule) {
  switch (rule) {
    case NumberRule::kDivider: return {kWholeMin, 255, false};  // the drawing counts only the low 8 bits
    case NumberRule::kByte: return {0, 255, false};
    case NumberRule::kDecimal: return {-kRealMax, kRealMax, true};
    default: return {kWholeMin, kWholeMax, false};
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number a well-formed text stands for, or nothing beyond the range.
std::optional<double> ValueOf(std::string_view text, const Range& range) {
  const char* const end = text.data() + text.size();
  double value = 0;
  if (range.decimal) {
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Fixed format refuses exponents, and stop != end refuses trailing characters.
    if (error != std::errc() || stop != end || std::fabs(value) > range.max) return std::nullopt;
    value = static_cast<double>(static_cast<float>(value));  // what the record's real will hold
  } else {
    int64_t whole = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, whole);
    // Parsing into 64 bits lets values past int32 parse and then fail the range check below; text
    // too long even for 64 bits fails here.
    if (error != std::errc() || stop != end) return std::nullopt;
    value = static_cast<double>(whole);
  }
  if (value < range.min || value > range.max) return std::nullopt;
  return value;
}

// A real held at the 32-bit range and cut toward zero; NaN is 0.
int32_t HeldWhole(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(value, kWholeMin, kWholeMax)));
}

std::string RealChars(float value) {
  // Fixed notation, the shortest that reads back the same real; the largest
  // real takes 39 digits.
  std::array<char, 64> buffer{};
  // With no precision given, to_chars writes the shortest fixed text that reads back the same
  // float; for example, 0.1f becomes "0.1".
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsLineBreakOrNul(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Whether `c` after `kept` would break a quoted text of a field list.
bool BreaksQuotedText(const std::string& kept, char c) {
  // A '/' directly after a kept '/' is dropped, so "a//b" is kept as "a/b".
  return c == '|' || c == '\t' || (c == '/' && !kept.empty() && kept.back() == '/');
}

}  // namespace

NumberText CheckNumberText(NumberRule rule, std::string_view text) {
  const Range range = RangeOf(rule);
  std::string_view rest = text;
  if (rest.starts_with('-')) {
    if (range.min >= 0) return NumberText::kRefused;
    rest.remove_prefix(1);
  }
  size_t digits = 0;
  size_t points = 0;
  for (const char c : rest) {
    if (IsDigit(c)) ++digits;
    else if (c == '.' && range.decimal && points == 0) ++points;
    else return NumberText::kRefused;
  }
  // Text with no digits yet, such as "" or "-", or "." under kDecimal, is unfinished rather than
  // refused.
  if (digits == 0) return NumberText::kUnfinished;
  return ValueOf(text, range) ? NumberText::kNumber : NumberText::kRefused;
}

NumberEntry ReadNumberText(NumberRule rule, std::string_view text) {
  if (CheckNumberText(rule, text) != NumberText::kNumber) return {};
  const double value = *ValueOf(text, RangeOf(rule));
  switch (rule) {
    case NumberRule::kAbove3:
      // 3 or less is refused without a store, so "3" leaves the member unchanged.
      if (value <= 3) return {};
      break;
    // Below 2 is raised to 2 with no replacement text: "1" stores 2 and the typed text stays.
    case NumberRule::kAtLeast2: return {std::max(value, 2.0), std::nullopt};
    case NumberRule::kDivider:
      if (value <= 0) return {1.0, "1"};
      break;
    default: break;
  }
  return {value, std::nullopt};
}

std::string ShowNumber(NumberRule rule, double value) {
  if (rule == NumberRule::kDecimal) return RealChars(static_cast<float>(std::clamp(value, -kRealMax, kRealMax)));
  return std::to_string(HeldWhole(value));
}

std::string StepNumberText(NumberRule rule, std::string_view text, int steps) {
  const Range range = RangeOf(rule);
  // Text that does not read as a number steps from 0, and the result is clamped to the rule's
  // range: under kByte, "255" plus 1 stays "255" and "" plus 1 gives "1".
  const double value = CheckNumberText(rule, text) == NumberText::kNumber ? *ValueOf(text, range) : 0.0;
  return ShowNumber(rule, std::clamp(value + steps, range.min, range.max));
}

bool MinusKeyActs(MinusKeys rule, MinusKey key) {
  switch (rule) {
    case MinusKeys::kNegate: return true;
    case MinusKeys::kNegateOnPad:
    case MinusKeys::kMinusFirstOnPad: return key == MinusKey::kKeypad;
    case MinusKeys::kNone: return false;
  }
  return false;
}

std::string TextToStore(std::string_view typed, std::string& last_non_empty) {
  if (!typed.empty()) last_non_empty = typed;
  return last_non_empty;
}

std::string_view CutUtf8(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && IsContinuation(text[end])) --end;
  return text.substr(0, end);
}

FittedLine FitLine(std::string_view text, size_t cursor, size_t limit, LineKind kind) {
  FittedLine fitted;
  fitted.cursor = std::min(cursor, text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dropped = IsLineBreakOrNul(text[i]) || (kind == LineKind::kQuotedText && BreaksQuotedText(fitted.text, text[i]));
    if (!dropped) fitted.text += text[i];
    else if (i < cursor) --fitted.cursor;
  }
  std::string& line = fitted.text;
  // While the line is too long, whole code points just before the cursor are erased, removing the
  // overflow where it was typed. Once the cursor reaches 0, the tail is cut by CutUtf8 below.
  while (line.size() > limit && fitted.cursor > 0) {
    size_t start = fitted.cursor - 1;
    while (start > 0 && IsContinuation(line[start])) --start;
    line.erase(start, fitted.cursor - start);
    fitted.cursor = start;
  }
  line.resize(CutUtf8(line, limit).size());
  fitted.cursor = std::min(fitted.cursor, line.size());
  return fitted;
}

}  // namespace velk

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The rules of the element dialogs' fields on plain text and numbers, with no
// record in sight: how a typed number reads and what it stores, what the minus
// keys do, the TEXT field's memory of its last text, and one-line texts kept
// within their bytes. The form tables (element_forms.h) name a rule per field.

namespace velk {

// How a number field reads its text and what it stores. Whole numbers fit 32
// bits; the field's record member keeps them (an angle as a real).
enum class NumberRule {
  kWhole,     // any whole number
  kAbove3,    // stored only when greater than 3 (a bar S's width and height)
  kAtLeast2,  // below 2 stores 2 (a rectangle's width and height)
  kDivider,   // an empty text is ignored; 0 or less becomes "1" in the field, which stores 1; at most 255
  kByte,      // 0 to 255 (DPS)
  kDecimal,   // a real with "." (first and last input), within the 32-bit real's range
};

// What a text in a number field is while it is being typed: refused (the
// keystroke or paste does not happen), unfinished (empty, a lone "-", "-."),
// which stores nothing, or a number within the rule's range.
enum class NumberText { kRefused, kUnfinished, kNumber };

NumberText CheckNumberText(NumberRule rule, std::string_view text);

// The result of a change of a number field's text: the value to store, if any,
// and a text the field is to show instead of what was typed.
struct NumberEntry {
  std::optional<double> store;
  std::optional<std::string> show;
  friend bool operator==(const NumberEntry&, const NumberEntry&) = default;
};

NumberEntry ReadNumberText(NumberRule rule, std::string_view text);

// How a field shows a stored value: whole numbers cut toward zero (an angle
// of 12.5 shows "12"), reals as the shortest text that reads back the same.
std::string ShowNumber(NumberRule rule, double value);

// The spin arrows: the field's number (0 when it has none) moved by `steps`,
// held at the rule's range.
std::string StepNumberText(NumberRule rule, std::string_view text, int steps);

// The minus keys of a field. Releasing a key that acts negates the field's own
// value, or, for the last input, sets it to minus the first input. Such a key
// types no "-" in that field.
enum class MinusKeys {
  kNone,
  kNegate,             // both minus keys (a bar S's angles)
  kNegateOnPad,        // the numeric pad's minus (first input)
  kMinusFirstOnPad,    // the numeric pad's minus (last input)
};
enum class MinusKey { kKeypad, kMain };

bool MinusKeyActs(MinusKeys rule, MinusKey key);

// The TEXT field: a non-empty text is stored and remembered; an empty field
// stores the last non-empty text, so TEXT never becomes empty once it had text.
std::string TextToStore(std::string_view typed, std::string& last_non_empty);

// The longest start of `text` within `limit` bytes that ends on a whole UTF-8
// character.
std::string_view CutUtf8(std::string_view text, size_t limit);

// What a one-line field becomes in the script: the comment after "//", or
// the quoted TEXT of a field list, where "|" would end the field, "//" would
// start the comment and a tab would be dropped by the next read.
enum class LineKind { kComment, kQuotedText };

// A one-line field's text after a change, with the cursor (a byte offset) as
// typing or pasting left it: line breaks and NUL bytes are dropped (the
// comment and TEXT are parts of one script line), and in quoted text "|",
// tabs and a "/" right after a "/"; then whole characters just before the
// cursor (what was just typed or pasted) until the text fits `limit` bytes,
// then, should that not do, whole characters at the end.
struct FittedLine {
  std::string text;
  size_t cursor = 0;
  friend bool operator==(const FittedLine&, const FittedLine&) = default;
};

FittedLine FitLine(std::string_view text, size_t cursor, size_t limit, LineKind kind);

}  // namespace velk

/*
 * Ties the logger window's grid cells to a LoggerListItem's item and comment: one function picks
 * the editor for a column, one renders a cell, and the commits write back only input that passes
 * their checks. On failure they return false and leave the entry as it was. Text commits first go
 * through local cleaners that drop what a quoted field, or a single comment line, cannot carry.
 */
#include "logger/logger_grid.h"

#include <charconv>
#include <cmath>

#include "editing/field_rules.h"
#include "logger/logger_memory.h"
#include "script/numbers.h"
#include "script/references.h"

namespace velk {
namespace {

bool IsLineBreakOrNul(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// A name or unit stands between quotes in a "|"-separated statement that
// ends at ";" and before "//": the characters that would end it there go,
// and tabs, which reading a logic line drops even between quotes.
std::string QuotedFieldText(std::string_view text, size_t limit) {
  std::string kept;
  for (char c : text) {
    if (IsLineBreakOrNul(c) || c == '"' || c == '|' || c == ';' || c == '\t') continue;
    // A '/' is dropped only when the kept text already ends in one, so no two stand together:
    // "a///b" becomes "a/b".
    if (c == '/' && !kept.empty() && kept.back() == '/') continue;
    kept += c;
  }
  // The byte limit applies after filtering, so dropped characters don't count; CutUtf8's result is
  // used only for its length, keeping a prefix that ends on a whole character.
  kept.resize(CutUtf8(kept, limit).size());
  return kept;
}

// Unlike a name, a comment keeps quotes, bars, semicolons and tabs; only line breaks and NULs go.
std::string CommentText(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (!IsLineBreakOrNul(c)) kept += c;
  return kept;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text as a finite real; "." is the only separator.
bool ReadRealText(std::string_view text, float& value) {
  // Blanks around the number are allowed; an empty or blank text fails in from_chars.
  text = TrimBlanks(text);
  // from_chars takes a "-" but no "+": one "+" goes first, and no sign may follow it.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // "+1" reads as 1, while "+-1" fails here and "++1" fails in from_chars, which takes no '+'.
    if (text.starts_with('-')) return false;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be read, so "1,5" fails at the comma; "inf" and "nan" parse but are
  // refused as not finite.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return false;
  // The value is written only on success, so a failed commit leaves the minimum or maximum as it
  // was.
  value = NarrowToReal(number);
  return true;
}

}  // namespace

LoggerCellEditor CellEditorOf(LoggerColumn column) {
  switch (column) {
    case LoggerColumn::kRate: return LoggerCellEditor::kRateList;
    case LoggerColumn::kDecimal: return LoggerCellEditor::kDecimalList;
    case LoggerColumn::kInput: return LoggerCellEditor::kInputSelect;
    // The type has no editor: the window picks it again after every commit.
    case LoggerColumn::kType: return LoggerCellEditor::kNone;
    default: return LoggerCellEditor::kTextBox;
  }
}

std::string LoggerCellText(const Project& project, const LoggerListItem& entry, LoggerColumn column) {
  const LoggerItem& item = entry.item;
  switch (column) {
    case LoggerColumn::kName: return item.name;
    case LoggerColumn::kUnit: return item.unit;
    // The rate is promoted to int, so it shows as digits: 25 gives "25".
    case LoggerColumn::kRate: return std::to_string(item.rate);
    case LoggerColumn::kType: return std::string(LoggerTypeName(item.data_type));
    case LoggerColumn::kInput: return SlotNameOrAlias(project, item.input);
    case LoggerColumn::kDecimal: return std::to_string(item.decimal);
    // The item's decimals set the digits after the point: a minimum of 1.5 with 2 decimals shows
    // "1.50".
    case LoggerColumn::kMin: return FixedText(item.min, item.decimal);
    case LoggerColumn::kMax: return FixedText(item.max, item.decimal);
    case LoggerColumn::kComment: return entry.comment;
  }
  // Reached only for a column value outside the enum's names, which shows an empty cell.
  return {};
}

bool TypeLoggerCell(LoggerListItem& entry, LoggerColumn column, std::string_view text) {
  LoggerItem& item = entry.item;
  switch (column) {
    // Name, unit and comment commits always succeed once cleaned.
    case LoggerColumn::kName: item.name = QuotedFieldText(text, kMaxLoggerNameBytes); return true;
    case LoggerColumn::kUnit: item.unit = QuotedFieldText(text, kMaxLoggerUnitBytes); return true;
    case LoggerColumn::kMin: return ReadRealText(text, item.min);
    case LoggerColumn::kMax: return ReadRealText(text, item.max);
    case LoggerColumn::kComment: entry.comment = CommentText(text); return true;
    // Rate, type, input and decimal have no text box, so typing into them changes nothing.
    default: return false;
  }
}

// The drop-down position of an exact rate: 25 gives 5, while a rate not listed, such as 3, gives
// -1.
int LoggerRateIndex(uint8_t rate) {
  for (size_t i = 0; i < kLoggerRates.size(); ++i)
    if (kLoggerRates[i] == rate) return static_cast<int>(i);
  return -1;
}

bool ChooseLoggerRate(LoggerListItem& entry, int index) {
  // The sign is checked before the cast, so a negative index cannot wrap to a large one.
  if (index < 0 || static_cast<size_t>(index) >= kLoggerRates.size()) return false;
  entry.item.rate = kLoggerRates[static_cast<size_t>(index)];
  return true;
}

bool ChooseLoggerDecimal(LoggerListItem& entry, int decimals) {
  // Both bounds are inclusive: 0 and kMaxLoggerDecimals are both accepted.
  if (decimals < 0 || decimals > kMaxLoggerDecimals) return false;
  entry.item.decimal = static_cast<uint8_t>(decimals);
  return true;
}

}  // namespace velk

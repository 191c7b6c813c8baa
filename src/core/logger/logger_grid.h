#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logger/logger_text.h"

// The logger window's grid: what each cell shows and what its in-place
// editor commits. The window shows one row per item and calls these; after
// every commit it chooses the data types again and refreshes the grid.

namespace velk {

struct Project;

enum class LoggerColumn : uint8_t { kName, kUnit, kRate, kType, kInput, kDecimal, kMin, kMax, kComment };

inline constexpr std::array<std::string_view, 9> kLoggerColumnTitles = {
    "Name", "Unit", "Rate", "Type", "Input", "Decimal", "Min", "Max", "Comment"};

// The rates the Rate drop-down offers, in its order.
inline constexpr std::array<uint8_t, 8> kLoggerRates = {1, 2, 5, 10, 20, 25, 50, 100};

// How a cell is edited after a double-click.
enum class LoggerCellEditor : uint8_t { kTextBox, kRateList, kDecimalList, kInputSelect, kNone };

LoggerCellEditor CellEditorOf(LoggerColumn column);

// A cell's text: rate and decimal as "%d", the type's name, the input by its
// @name when it has one, minimum and maximum with the item's decimals.
std::string LoggerCellText(const Project& project, const LoggerListItem& item, LoggerColumn column);

// A text box's commit (Name, Unit, Min, Max, Comment). Name and unit keep
// their first 31 and 15 bytes, cut at a whole character, without the
// characters their quoted field cannot carry ('"', '|', ';', a second '/'
// that would start a comment, tabs, line breaks); the comment keeps one line; a
// minimum or maximum is a real with "." as its separator. False, with the
// item unchanged, for a column without a text box or a text that is not a
// number.
bool TypeLoggerCell(LoggerListItem& item, LoggerColumn column, std::string_view text);

// The Rate drop-down's entry for a rate, -1 when it has none.
int LoggerRateIndex(uint8_t rate);

// A drop-down's choice (Rate: an entry of kLoggerRates; Decimal: 0 to kMaxLoggerDecimals),
// committed at once. False, with the item unchanged, outside the list.
bool ChooseLoggerRate(LoggerListItem& item, int index);
bool ChooseLoggerDecimal(LoggerListItem& item, int decimals);

}  // namespace velk

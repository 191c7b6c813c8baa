#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/device_settings.h"

namespace velk {

struct Project;

inline constexpr size_t kMaxLoggerItems = 200;
// The logger window reads statements of at most this many bytes.
inline constexpr size_t kMaxLoggerStatementBytes = 399;
// An item's DECIMAL goes from 0 to this.
inline constexpr uint8_t kMaxLoggerDecimals = 9;

// What the window says when Add meets a full table.
inline constexpr std::string_view kLoggerTableFullText = "The logger holds at most 200 items.";

struct LoggerListItem {
  LoggerItem item;  // DECIMAL 0 to kMaxLoggerDecimals
  std::string comment;
};

// The logger window's working state: its items, and the logic-text lines it
// read them (and LOGGER_SETUP) from, in text order; `refused` are the logger
// lines it left in the text because they pass its bounds.
struct LoggerList {
  std::vector<LoggerListItem> items;  // at most kMaxLoggerItems
  std::vector<size_t> lines;
  std::vector<size_t> refused;
};

// Reads the LOGGER_ITEM and LOGGER_SETUP lines of a logic text up to its END
// line; an accepted LOGGER_SETUP sets the project's logger enable input.
// A LOGGER_SETUP line that does not parse is left alone; an item that does
// not parse, a logger statement over kMaxLoggerStatementBytes or an item past
// the table's kMaxLoggerItems is left alone too and listed in `refused`, so
// nothing of it is lost at Ok and the user is told.
LoggerList ReadLoggerText(Project& project, const std::vector<std::string>& logic_text);

// The message the window shows for the refused lines (numbered from 1 as the
// logic editor numbers them); empty when there are none.
std::string LoggerRefusalText(const LoggerList& list);

// Gives every item its automatic data type and returns the bytes per second
// the items log: the sum of rate times sample size, for the RAM label.
uint32_t ChooseLoggerDataTypes(LoggerList& list);

// One item's statement, comment included. Its input goes by its @name when it
// has one among `names_above`, the names declared above the block.
std::string LoggerItemStatement(const Project& project, const LoggerListItem& item,
                                const std::vector<std::string>& names_above);

// The block Ok writes: the LOGGER_SETUP line, then every item's statement.
// While the logger has no enable input the line names DefaultLoggerEnable(),
// the source the window's enable list shows then: Build refuses "ENABLE:".
std::vector<std::string> LoggerBlock(const Project& project, const LoggerList& list,
                                     const std::vector<std::string>& names_above);

// Ok: the lines read are removed and the block goes where the first of them
// stood, or at the start of a text that had none; returns the block's first line.
size_t WriteBackLogger(const Project& project, std::vector<std::string>& logic_text, const LoggerList& list);

// Add: the default item (VELK_RPM, rate 10, -32767 to 32767); false when the table is full.
bool AddLoggerItem(const Project& project, LoggerList& list);

// Delete: the item leaves the table; its line goes at the next Ok.
void DeleteLoggerItem(LoggerList& list, size_t index);

}  // namespace velk

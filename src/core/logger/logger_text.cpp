/*
 * Turns the LOGGER_ITEM and LOGGER_SETUP statements of the logic text into the logger window's
 * editable list, and writes that list back as one block. ReadLoggerText walks the text up to END.
 * It parses items into a LoggerList and records the lines it took in `lines` and the lines it left
 * in `refused`. A parsed LOGGER_SETUP sets the project's logger enable input at once. The window
 * edits `items` through AddLoggerItem, DeleteLoggerItem and ChooseLoggerDataTypes. WriteBackLogger
 * needs the same list and the same text the list was read from, because it erases by the recorded
 * line numbers before inserting the rebuilt block.
 */
#include "logger/logger_text.h"

#include <algorithm>
#include <string_view>

#include "logger/logger_memory.h"
#include "logger/logger_sources.h"
#include "model/project.h"
#include "script/lexical.h"
#include "script/logic_lines.h"
#include "script/references.h"
#include "script/setting_statements.h"

namespace velk {
namespace {

// The statement Add parses for a new item, so a new item is built by the same parser as an item
// read from the text.
constexpr std::string_view kDefaultItem =
    "NAME:\"name\"|UNIT:\"unit\"|RATE:10|DATA_TYPE:U16|INPUT:VELK_RPM|DECIMAL:0|MAX:32767|MIN:-32767";

// A fresh record per line: the parser leaves UNIT, MIN and MAX alone when
// the line does not give them.
bool ReadItem(const Project& project, std::string_view value, LoggerListItem& item) {
  // The parser may accept a DECIMAL above kMaxLoggerDecimals, so the bound is checked here as
  // well; such an item is refused.
  return ParseLoggerItemFields(project, item.item, value) && item.item.decimal <= kMaxLoggerDecimals;
}

// A refused LOGGER_SETUP line must not change the enable input it failed to set.
bool ReadSetup(Project& project, std::string_view value) {
  // The copy is taken before parsing so that anything the parser wrote to the enable input can be
  // put back.
  const Link previous = project.device.logger_enable;
  if (ParseLoggerSetup(project, value)) return true;
  project.device.logger_enable = previous;
  return false;
}

// The @names the lines before `end` declare: Build knows a name only below
// its declaration.
std::vector<std::string> NamesDeclaredBefore(const std::vector<std::string>& logic_text, size_t end) {
  std::vector<std::string> names;
  // The std::min keeps an `end` past the last line from reading beyond the text. The name is
  // everything before the first '=', so "@speed=..." gives "@speed".
  for (size_t i = 0; i < std::min(end, logic_text.size()); ++i) {
    const LogicStatement line = ReadLogicStatement(logic_text[i]);
    const size_t equals = line.statement.find('=');
    if (line.statement.starts_with('@') && equals != std::string::npos) names.push_back(line.statement.substr(0, equals));
  }
  return names;
}

}  // namespace

LoggerList ReadLoggerText(Project& project, const std::vector<std::string>& logic_text) {
  LoggerList list;
  for (size_t i = 0; i < logic_text.size(); ++i) {
    const LogicStatement line = ReadLogicStatement(logic_text[i]);
    if (line.statement.empty()) continue;
    // Lines after the first END are neither read nor refused.
    if (line.statement == "END") break;
    const size_t equals = line.statement.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view statement = line.statement;
    const Indexed head = SplitIndexed(statement.substr(0, equals));
    // A LOGGER_ITEM head whose instance is not above 0 is neither an item nor a setup line, so it
    // is skipped, not refused.
    const bool item_line = head.name == "LOGGER_ITEM" && head.instance > 0;
    if (!item_line && head.name != "LOGGER_SETUP") continue;
    // The item limit counts accepted items. With 200 already taken, the 201st item line and every
    // later one are refused even when they parse. An over-long LOGGER_SETUP is refused too.
    if (statement.size() > kMaxLoggerStatementBytes || (item_line && list.items.size() >= kMaxLoggerItems)) {
      list.refused.push_back(i);
      continue;
    }
    const std::string_view value = statement.substr(equals + 1);
    if (item_line) {
      LoggerListItem item;
      // An item the grid cannot show is named, never hidden: Ok would leave
      // it outside the block the user saw.
      if (!ReadItem(project, value, item)) {
        list.refused.push_back(i);
        continue;
      }
      item.comment = line.comment;
      list.items.push_back(std::move(item));
      // Setup lines also go into `lines`, so `lines` and `items` do not share indices.
      list.lines.push_back(i);
    } else if (ReadSetup(project, value)) {
      list.lines.push_back(i);
    }
  }
  return list;
}

std::string LoggerRefusalText(const LoggerList& list) {
  if (list.refused.empty()) return {};
  std::string text = "Logger lines left in the text as they stand (more than " + std::to_string(kMaxLoggerItems) +
                     " items, a statement over " + std::to_string(kMaxLoggerStatementBytes) +
                     " characters, or an item the logger cannot read): line";
  if (list.refused.size() > 1) text += "s";
  for (size_t i = 0; i < list.refused.size(); ++i) text += (i ? ", " : " ") + std::to_string(list.refused[i] + 1);
  return text + ".";
}

uint32_t ChooseLoggerDataTypes(LoggerList& list) {
  uint32_t total = 0;
  for (LoggerListItem& entry : list.items) {
    // Any DATA_TYPE the line gave is overwritten. An item of rate 10 whose type takes 2 bytes adds
    // 20 to the total.
    entry.item.data_type = AutoLoggerDataType(entry.item);
    total += entry.item.rate * LoggerSampleBytes(entry.item.data_type);
  }
  return total;
}


std::string LoggerItemStatement(const Project& project, const LoggerListItem& entry,
                                const std::vector<std::string>& names_above) {
  const LoggerItem& item = entry.item;
  std::string line = "LOGGER_ITEM=NAME:\"" + item.name + "\"|UNIT:\"" + item.unit + "\"|RATE:" +
                     std::to_string(item.rate) + "|DATA_TYPE:";
  line += LoggerTypeName(item.data_type);
  // Build knows an @name only below its declaration; above it the input goes
  // by its reference. An item read without an input is written without one.
  std::string input = SlotNameOrAlias(project, item.input);
  // An @name not among `names_above` falls back to the plain slot reference.
  if (input.starts_with('@') && std::find(names_above.begin(), names_above.end(), input) == names_above.end())
    input = SlotName(item.input);
  if (!item.input.Empty()) line += "|INPUT:" + input;
  line += "|DECIMAL:" + std::to_string(item.decimal);
  // MAX comes before MIN, and both are written with the item's DECIMAL digits.
  line += "|MAX:" + FixedText(item.max, item.decimal);
  line += "|MIN:" + FixedText(item.min, item.decimal) + ";";
  if (!entry.comment.empty()) line += " //" + entry.comment;
  return line;
}

std::vector<std::string> LoggerBlock(const Project& project, const LoggerList& list,
                                     const std::vector<std::string>& names_above) {
  std::vector<std::string> block;
  const Link enable = project.device.logger_enable.Empty() ? DefaultLoggerEnable() : project.device.logger_enable;
  block.push_back("LOGGER_SETUP=ENABLE:" + SlotName(enable) + ";");
  for (const LoggerListItem& item : list.items) block.push_back(LoggerItemStatement(project, item, names_above));
  return block;
}

size_t WriteBackLogger(const Project& project, std::vector<std::string>& logic_text, const LoggerList& list) {
  for (auto line = list.lines.rbegin(); line != list.lines.rend(); ++line)
    if (*line < logic_text.size()) logic_text.erase(logic_text.begin() + static_cast<std::ptrdiff_t>(*line));
  // No recorded line lies above the first one, so after the erasures its index still marks where
  // it stood. The min clamps an index past the shortened text.
  const size_t at = std::min(list.lines.empty() ? 0 : list.lines.front(), logic_text.size());
  // Names are gathered from the text after the erasures and only above the insertion point.
  const std::vector<std::string> block = LoggerBlock(project, list, NamesDeclaredBefore(logic_text, at));
  logic_text.insert(logic_text.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
  return at;
}

bool AddLoggerItem(const Project& project, LoggerList& list) {
  if (list.items.size() >= kMaxLoggerItems) return false;
  LoggerListItem item;
  // The result is not checked; the fields are those kDefaultItem gives.
  ParseLoggerItemFields(project, item.item, kDefaultItem);
  list.items.push_back(std::move(item));
  return true;
}

void DeleteLoggerItem(LoggerList& list, size_t index) {
  // An index past the table is ignored.
  if (index < list.items.size()) list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace velk

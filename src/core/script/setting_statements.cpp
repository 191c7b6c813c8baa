/*
 * Parses setting statements into the project. Each parser hands the statement's NAME:value fields
 * to ReadFields with a callback that stores a known field and returns false for an unknown name or
 * a value that does not resolve. Most parsers first put their record back to defaults, so omitted
 * fields do not keep earlier values. UDS_REQUEST and CHECK_VARIABLE get a numbered record through
 * Instance, and the device settings write into project.device.
 */
#include "script/setting_statements.h"

#include <array>
#include <string>

#include "model/project.h"
#include "script/instance.h"
#include "script/lexical.h"
#include "script/numbers.h"
#include "script/references.h"

namespace velk {
namespace {

// UDS_REQUEST instances above this still parse and are counted, but the statement then fails with
// a message.
constexpr size_t kUdsStatements = 5;  // the table has ten places, the statement uses five

// PID is told apart by its length: "0x" and four digits carry a one-byte
// identifier, "0x" and six digits a two-byte one.
bool ReadPid(std::string_view text, RequestBlock& request) {
  // Example: "0x2201" has six characters, so id_length is 1 and service is 0x22 (0x2201 >> 8);
  // "0x220101" has eight, so id_length is 2 and service is 0x22 (>> 16). The full value, service
  // byte included, stays in pid.
  if (text.size() != 6 && text.size() != 8) return false;
  request.pid = ParseHexOrDecimal(text);
  request.id_length = text.size() == 6 ? 1 : 2;
  request.service = request.pid >> (text.size() == 6 ? 8 : 16);
  return true;
}

// A quoted text without its first and last characters, at most `limit` bytes.
bool ReadQuoted(std::string_view text, size_t limit, std::string& field) {
  // The first and last characters are dropped whatever they are; with limit 4, "\"abcd\"" passes
  // and "\"abcde\"" fails.
  if (text.size() < 2 || text.size() - 2 > limit) return false;
  field = text.substr(1, text.size() - 2);
  return true;
}

bool ReadDigital(const Project& project, std::string_view text, Link& field) {
  // An empty link means the text named no digital slot.
  field = ResolveDigital(project, text);
  return !field.Empty();
}

}  // namespace

bool ParseUdsRequest(Project& project, int32_t n, std::string_view value) {
  RequestBlock* record = Instance(project, project.logic.uds, n, "UDS_REQUEST");
  if (!record) return false;
  RequestBlock& request = *record;
  // Fields the statement leaves out keep these defaults: ID 0x7E0, PID 1 in service 0x22 with a
  // one-byte identifier, period 1000, timeout 500 and enable LO.
  request = RequestBlock{};
  request.id = 0x7E0;
  request.service = 0x22;
  request.pid = 1;
  request.id_length = 1;
  request.period = 1000;
  request.timeout = 500;
  request.enable = kLinkLo;
  const bool read = ReadFields(value, [&](std::string_view name, std::string_view text) {
    if (name == "ID") request.id = ParseHexOrDecimal(text);
    else if (name == "PID") return ReadPid(text, request);
    else if (name == "PERIOD") request.period = ParseInteger(text);
    else if (name == "TIMEOUT") request.timeout = ParseInteger(text);
    else if (name == "ENABLE") return ReadDigital(project, text, request.enable);
    else return false;
    return true;
  });
  if (!read) return false;
  // Counted before the instance test, so that UDS_REQUEST.6 to .10 count too.
  if (project.logic.uds_count < 255) ++project.logic.uds_count;
  // Example: n = 5 returns true, while n = 7 is counted yet fails with "UDS_REQUEST takes
  // instances 1 to 5"; the count itself stops at 255.
  if (static_cast<size_t>(n) <= kUdsStatements) return true;
  project.parser_message = "UDS_REQUEST takes instances 1 to " + std::to_string(kUdsStatements);
  return false;
}

bool ParseCheckVariable(Project& project, int32_t n, std::string_view value) {
  CheckVariableBlock* record = Instance(project, project.logic.check_variable, n, "CHECK_VARIABLE");
  if (!record) return false;
  CheckVariableBlock& block = *record;
  block = CheckVariableBlock{};
  block.multiplier = 1;
  block.divider = 1;
  // Multiplier and divider start at 1 and the mask at all 32 bits.
  block.data_mask = 0xFFFFFFFF;
  return ReadFields(value, [&](std::string_view name, std::string_view text) {
    constexpr std::array<std::string_view, 2> kByteOrders = {"MS", "LS"};
    constexpr std::array<std::string_view, 6> kDataTypes = {"U8", "S8", "U16", "S16", "U32", "S32"};
    if (name == "INPUT") {
      // A request reference is resolved without the project, unlike the digital ones; an empty
      // result fails the field.
      block.input = ResolveRequest(text);
      return !block.input.Empty();
    }
    if (name == "BYTE_ORDER") return ReadWord(kByteOrders, text, block.byte_order);
    if (name == "DATA_TYPE") return ReadWord(kDataTypes, text, block.data_type);
    // START_POS, like RATE and DECIMAL in the logger item, is cut to a byte: 300 becomes 44.
    if (name == "START_POS") block.start_pos = static_cast<uint8_t>(ParseInteger(text));
    else if (name == "MULTIPLIER") block.multiplier = ParseInteger(text);
    else if (name == "DIVIDER") block.divider = ParseInteger(text);
    else if (name == "OFFSET") block.offset = ParseInteger(text);
    else if (name == "DATA_MASK") block.data_mask = ParseHexOrDecimal(text);
    else return false;
    return true;
  });
}

bool ParseTvSetup(Project& project, std::string_view value) {
  TvSetup& tv = project.device.tv;
  // Only enable and standard are reset: FLIP bits are ORed into tv.flip, so they add to whatever
  // it held before.
  tv.enable = kLinkLo;
  tv.standard = 0;
  return ReadFields(value, [&](std::string_view name, std::string_view text) {
    constexpr std::array<std::string_view, 2> kStandards = {"PAL", "NTSC"};
    constexpr std::array<std::string_view, 4> kFlips = {"V", "H", "HV", "VH"};
    constexpr std::array<uint8_t, 4> kFlipBits = {1, 2, 3, 3};
    if (name == "ENABLE") return ReadDigital(project, text, tv.enable);
    if (name == "TYPE") return ReadWord(kStandards, text, tv.standard);
    if (name != "FLIP") return false;
    const int flip = WordIndex(kFlips, text);
    if (flip < 0) return false;
    // V sets 1, H sets 2, and HV or VH set both; FLIP:V then FLIP:H in one statement also gives 3.
    tv.flip |= kFlipBits[static_cast<size_t>(flip)];
    return true;
  });
}

bool ParseIgnitionHold(Project& project, std::string_view value) {
  // The whole value is one digital reference, not a field list.
  return ReadDigital(project, value, project.device.ignition_hold);
}

bool ParseLoggerSetup(Project& project, std::string_view value) {
  return ReadFields(value, [&](std::string_view name, std::string_view text) {
    // ENABLE is the only field accepted, and its link must resolve.
    return name == "ENABLE" && ReadDigital(project, text, project.device.logger_enable);
  });
}

bool ParseLoggerItemFields(const Project& project, LoggerItem& item, std::string_view value) {
  // unit, min and max are not reset here, so an item whose statement omits them keeps its earlier
  // values.
  item.rate = 0;
  item.data_type = 0;
  item.decimal = 0;
  item.name.clear();
  item.input = {};
  return ReadFields(value, [&](std::string_view name, std::string_view text) {
    constexpr std::array<std::string_view, 7> kDataTypes = {"BIT", "U8", "S8", "U16", "S16", "U32", "S32"};
    if (name == "INPUT") {
      // INPUT is tried as a digital slot, then as an analogue one; it fails only when neither
      // resolves.
      item.input = ResolveDigital(project, text);
      if (item.input.Empty()) item.input = ResolveAnalogue(project, text);
      return !item.input.Empty();
    }
    if (name == "DATA_TYPE") return ReadWord(kDataTypes, text, item.data_type);
    if (name == "NAME") return ReadQuoted(text, kMaxLoggerNameBytes, item.name);
    if (name == "UNIT") return ReadQuoted(text, kMaxLoggerUnitBytes, item.unit);
    if (name == "RATE") item.rate = static_cast<uint8_t>(ParseInteger(text));
    else if (name == "DECIMAL") item.decimal = static_cast<uint8_t>(ParseInteger(text));
    else if (name == "MIN") item.min = ParseReal(text);
    else if (name == "MAX") item.max = ParseReal(text);
    else return false;
    return true;
  });
}

bool ParseLoggerItem(Project& project, std::string_view value) {
  // Each call overwrites the device's single logger item.
  return ParseLoggerItemFields(project, project.device.logger_item, value);
}

}  // namespace velk

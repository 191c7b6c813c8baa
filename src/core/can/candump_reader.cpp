/*
 * Parses can-utils candump text logs into timed CAN frames. ReadCandump splits the text into lines
 * and the lines into words with LogWords, then checks the word count and the optional direction
 * flag. It reads the time with Timestamp and the ID#DATA word with Frame, and counts milliseconds
 * from the first well-formed line. Each rejected line adds a "line N: why" warning and reading
 * goes on. ParseFrameText applies the same Frame rules to a single typed frame.
 */
#include "can/candump_reader.h"

#include <charconv>
#include <optional>

namespace velk {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// No length limit is applied here; callers keep a value only when its text is 3, 8 or 2 digits
// long, so a kept value never holds more than 32 bits.
std::optional<uint32_t> Hex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// "(seconds.micro)" or "(seconds.nano)" as microseconds.
std::optional<int64_t> Timestamp(std::string_view text) {
  // The shortest acceptable text is "(", at least one character, and ")".
  if (text.size() < 3 || text.front() != '(' || text.back() != ')') return std::nullopt;
  std::string_view inner = text.substr(1, text.size() - 2);
  const size_t dot = inner.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const size_t decimals = inner.size() - dot - 1;
  // For "(1700000000.123456)", the dot sits at index 10 of the inner text and 6 decimals follow,
  // so the time is accepted.
  if (decimals != 6 && decimals != 9) return std::nullopt;
  // Digits only: from_chars alone would let a sign through.
  for (size_t i = 0; i < inner.size(); ++i)
    if (i != dot && (inner[i] < '0' || inner[i] > '9')) return std::nullopt;
  int64_t seconds = 0;
  int64_t micro = 0;
  const auto s = std::from_chars(inner.data(), inner.data() + dot, seconds);
  // Below a microsecond the times are cut: the replay counts milliseconds.
  std::from_chars(inner.data() + dot + 1, inner.data() + dot + 7, micro);
  // `dot == 0` refuses a missing seconds part, as in "(.123456)"; the 2^40 cap keeps `seconds *
  // 1000000` well within int64.
  if (dot == 0 || s.ptr != inner.data() + dot || seconds > (int64_t{1} << 40)) return std::nullopt;
  // "(12.000250)" gives 12 * 1000000 + 250 = 12000250 microseconds.
  return seconds * 1000000 + micro;
}

// The frame of "ID#DATA", or the reason it is skipped.
std::optional<CanFrame> Frame(std::string_view text, std::string& why) {
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos) {
    why = "no '#' between identifier and data";
    return std::nullopt;
  }
  const std::string_view id = text.substr(0, hash);
  const std::string_view data = text.substr(hash + 1);
  // A second '#' right after the first, as in "123##1...", marks a CAN FD frame.
  if (!data.empty() && data[0] == '#') {
    why = "CAN FD frame skipped";
    return std::nullopt;
  }
  if (!data.empty() && (data[0] == 'R' || data[0] == 'r')) {
    why = "remote frame skipped";
    return std::nullopt;
  }
  const std::optional<uint32_t> identifier = Hex(id);
  // Hex runs before the length check, and either failure gives the same reason.
  if (!identifier || (id.size() != 3 && id.size() != 8)) {
    why = "identifier must be 3 or 8 hexadecimal digits";
    return std::nullopt;
  }
  // candump writes error frames as extended identifiers with the error flag.
  constexpr uint32_t kErrorFlag = 0x20000000;
  // Only eight-digit identifiers can carry the flag; three digits never reach that bit.
  if (id.size() == 8 && *identifier & kErrorFlag) {
    why = "error frame skipped";
    return std::nullopt;
  }
  // Three digits can still exceed 11 bits ("800" is refused), and eight digits can exceed 29 bits
  // ("40000000" is refused).
  if (*identifier > (id.size() == 3 ? 0x7FFu : 0x1FFFFFFFu)) {
    why = id.size() == 3 ? "standard identifier above 0x7FF" : "extended identifier above 0x1FFFFFFF";
    return std::nullopt;
  }
  // Empty data is accepted and gives a frame of length 0.
  if (data.size() % 2 != 0 || data.size() > 16) {
    why = "data must be up to 8 bytes of two hexadecimal digits";
    return std::nullopt;
  }
  CanFrame frame;
  frame.id = *identifier;
  frame.extended = id.size() == 8 ? 1 : 0;
  // Data "1122" gives length 2, with the bytes 0x11 and 0x22.
  frame.length = static_cast<uint8_t>(data.size() / 2);
  for (size_t i = 0; i < frame.length; ++i) {
    const std::optional<uint32_t> byte = Hex(data.substr(2 * i, 2));
    if (!byte) {
      why = "data must be hexadecimal";
      return std::nullopt;
    }
    frame.data[i] = static_cast<uint8_t>(*byte);
  }
  return frame;
}

}  // namespace

bool ParseFrameText(std::string_view text, CanFrame& frame, std::string& why) {
  const std::optional<CanFrame> parsed = Frame(text, why);
  if (parsed) frame = *parsed;
  return parsed.has_value();
}

CandumpLog ReadCandump(std::string_view text) {
  CandumpLog log;
  std::optional<int64_t> first;
  size_t at = 0;
  // Every line is numbered, blank ones included, so warnings match the line numbers of the text.
  for (int number = 1; at < text.size(); ++number) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = LogWords(text.substr(at, end - at));
    // After a last line with no newline, `at` becomes size + 1 and the loop ends.
    at = end + 1;
    if (words.empty()) continue;
    const auto warn = [&](const std::string& why) { log.warnings.push_back("line " + std::to_string(number) + ": " + why); };
    const std::optional<int64_t> time = Timestamp(words[0]);
    // Four words are accepted only when the fourth is exactly "R" or "T".
    const bool flagged = words.size() == 4 && (words[3] == "R" || words[3] == "T");
    if ((words.size() != 3 && !flagged) || !time) {
      warn("not a candump log line \"(seconds.micro) iface ID#DATA\"");
      continue;
    }
    // Times count from the log's first line, whether or not its frame is replayed.
    if (!first) first = *time;
    std::string why;
    const std::optional<CanFrame> frame = Frame(words[2], why);
    if (!frame) {
      warn(why);
      continue;
    }
    // Integer division truncates toward zero, so 2500 microseconds after the first line becomes 2
    // ms.
    const int64_t ms = (*time - *first) / 1000;
    // A line earlier than the first line gives a negative value; the upper bound keeps the value
    // inside the uint32_t field.
    if (ms < 0 || ms > int64_t{UINT32_MAX}) {
      warn("time before the first line or too far after it");
      continue;
    }
    log.frames.push_back({static_cast<uint32_t>(ms), *frame, flagged ? words[3][0] : '\0'});
  }
  return log;
}

std::vector<std::string_view> LogWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

}  // namespace velk

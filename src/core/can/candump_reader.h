#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "can/can_frame.h"

namespace velk {

// A frame of a can-utils log with its time in milliseconds after the log's
// first line.
struct TimedFrame {
  uint32_t ms = 0;
  CanFrame frame;
  char direction = 0;  // 'R' received, 'T' transmitted (candump -l -x), 0 when the line does not say
};

struct CandumpLog {
  std::vector<TimedFrame> frames;
  std::vector<std::string> warnings;  // "line N: why", one per skipped line
};

// One frame written as "ID#DATA" (three hexadecimal digits for a standard
// identifier, eight for an extended one, up to eight data bytes), or false
// with the reason.
bool ParseFrameText(std::string_view text, CanFrame& frame, std::string& why);

// Reads candump log lines "(seconds.micro) iface ID#DATA", the time also with
// nine decimals (nanoseconds), the line also with a trailing direction flag
// " R" or " T" as candump -l -x writes it: three hexadecimal
// digits make a standard identifier (up to 0x7FF), eight an extended one (up
// to 0x1FFFFFFF). Remote, error and CAN FD frames and malformed lines are
// skipped, each with a warning.
CandumpLog ReadCandump(std::string_view text);

// The words of a log line, separated by blanks (tabs, and the CR of a line
// that ended in CR LF, count as blanks).
std::vector<std::string_view> LogWords(std::string_view line);

}  // namespace velk

#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "can/can_frame.h"

namespace velk {

// A frame of the CAN debug trace: the emulated clock when it passed, its bus
// (0 for CAN1, 1 for CAN2) and its way: 'R' handed to the emulation, 'T' sent
// by a CAN output.
struct TraceFrame {
  uint32_t ms = 0;
  CanFrame frame;
  int bus = 0;
  char direction = 'R';
};

// The trace keeps its last lines: a trace left running for hours stays a
// text box the window can still show and a file that can still be written.
inline constexpr size_t kMaxTraceLines = 100000;

// The frames of the trace since its last Clear, the oldest dropped past
// kMaxTraceLines, as the trace box drops its lines.
struct CanTraceLog {
  std::deque<TraceFrame> frames;
  void Add(const TraceFrame& frame);
};

// "ID#DATA" as can-utils writes it: three upper-case hexadecimal digits for a
// standard identifier, eight for an extended one, then the DLC bytes.
std::string CandumpFrameText(const CanFrame& frame);

// One line of a can-utils log as `candump -l -x` writes it, with the
// emulated time: "(12.345000) can0 186#12AB R"; can0 is bus 1, can1 bus 2.
std::string CandumpLogLine(const TraceFrame& frame);

// The whole log, one line per frame, each ended by a line feed.
std::string CandumpLogText(const CanTraceLog& log);

}  // namespace velk

/*
 * Keeps a bounded deque of trace frames and formats them as can-utils log text. CandumpLogText
 * calls CandumpLogLine for each frame, which puts the time and bus before CandumpFrameText's
 * "ID#DATA".
 */
#include "can/trace_log.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace velk {

void CanTraceLog::Add(const TraceFrame& frame) {
  if (frames.size() >= kMaxTraceLines) frames.pop_front();
  frames.push_back(frame);
}

std::string CandumpFrameText(const CanFrame& frame) {
  std::array<char, 16> text;
  const int digits = frame.extended ? 8 : 3;
  // The precision pads the identifier with zeros to at least 3 or 8 digits, e.g. 0x86 standard
  // gives "086".
  std::string line(text.data(), static_cast<size_t>(std::snprintf(text.data(), text.size(), "%.*X", digits, frame.id)));
  line += '#';
  // The length is held to the data array's size.
  const size_t bytes = std::min<size_t>(frame.length, frame.data.size());
  for (size_t i = 0; i < bytes; ++i) {
    std::snprintf(text.data(), text.size(), "%.2X", frame.data[i]);
    line += text.data();
  }
  return line;
}

std::string CandumpLogLine(const TraceFrame& frame) {
  std::array<char, 48> head;
  // e.g. 12345 ms gives "(12.345000)": 12 seconds, 345 milliseconds, then three zeros.
  std::snprintf(head.data(), head.size(), "(%u.%.3u000) can%d ", frame.ms / 1000, frame.ms % 1000, frame.bus);
  return head.data() + CandumpFrameText(frame.frame) + " " + frame.direction;
}

std::string CandumpLogText(const CanTraceLog& log) {
  std::string text;
  for (const TraceFrame& frame : log.frames) text += CandumpLogLine(frame) + "\n";
  return text;
}

}  // namespace velk

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "can/can_frame.h"

namespace velk {

// A row of the CAN debug window's transmit list: a frame handed to the
// emulation as received on bus 1, once (mode "off") or every period.
struct TxEntry {
  CanFrame frame;
  bool periodic = false;
  uint32_t period_ms = 100;
  bool sent = false;      // state: sent since the periodic sending started
  uint32_t last_sent = 0; // state: the emulated clock when last sent
};

inline constexpr size_t kMaxTxEntries = 100;
inline constexpr uint32_t kMaxTxPeriodMs = 3600000;

// The period field's text: whole milliseconds from 1 to kMaxTxPeriodMs, or false.
bool ParseTxPeriod(std::string_view text, uint32_t& period_ms);

// The transmit list file, one frame a line:
//   ID#DATA MODE PERIOD
// ID#DATA as a can-utils log writes a frame (3 hexadecimal digits for a
// standard identifier, 8 for an extended one, up to 8 data bytes), MODE "off"
// or "periodic", PERIOD in milliseconds. Blank lines and lines beginning with
// "#" are comments; the file written begins with one that says so.
std::string WriteTxList(const std::vector<TxEntry>& entries);

struct TxListFile {
  std::vector<TxEntry> entries;       // at most kMaxTxEntries
  std::vector<std::string> warnings;  // "line N: why", one per skipped line
};
TxListFile ReadTxList(std::string_view text);

// The periodic entries whose period has come at `clock_ms` (each at once
// when it has not been sent yet), marked sent now; their indexes in order.
std::vector<size_t> DueTxEntries(std::vector<TxEntry>& entries, uint32_t clock_ms);

}  // namespace velk

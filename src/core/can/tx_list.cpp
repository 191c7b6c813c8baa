/*
 * Reads and writes the transmit list text and picks the periodic entries due at a clock.
 * ReadTxList splits the text at line feeds, skips blank and "#" lines, and checks each other
 * line's word count, frame, mode and period in turn, keeping one warning for the first check that
 * fails. WriteTxList writes the same fields after a comment header. DueTxEntries keeps each
 * entry's sent state, so it must be handed the same vector each time.
 */
#include "can/tx_list.h"

#include <charconv>

#include "can/candump_reader.h"
#include "can/trace_log.h"

namespace velk {
namespace {

constexpr std::string_view kHeader =
    "# Velk7 CAN transmit list: ID#DATA, mode (off or periodic), period in milliseconds\n";

}  // namespace

bool ParseTxPeriod(std::string_view text, uint32_t& period_ms) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so the end check refuses text such as "100ms"; a sign
  // is refused too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  if (value < 1 || value > kMaxTxPeriodMs) return false;
  period_ms = value;
  return true;
}

std::string WriteTxList(const std::vector<TxEntry>& entries) {
  std::string text(kHeader);
  for (const TxEntry& entry : entries)
    text += CandumpFrameText(entry.frame) + (entry.periodic ? " periodic " : " off ") +
            std::to_string(entry.period_ms) + "\n";
  return text;
}

TxListFile ReadTxList(std::string_view text) {
  TxListFile file;
  size_t at = 0;
  // The number counts every line, comments and blanks included, so warnings name lines as an
  // editor shows them.
  for (int number = 1; at < text.size(); ++number) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = LogWords(text.substr(at, end - at));
    at = end + 1;
    if (words.empty() || words[0].starts_with('#')) continue;
    const auto warn = [&](const std::string& why) { file.warnings.push_back("line " + std::to_string(number) + ": " + why); };
    // Once the list is full, every further frame line gets its own warning rather than ending the
    // read.
    if (file.entries.size() >= kMaxTxEntries) {
      warn("more than " + std::to_string(kMaxTxEntries) + " frames");
      continue;
    }
    TxEntry entry;
    std::string why;
    if (words.size() != 3) {
      warn("not \"ID#DATA MODE PERIOD\"");
      continue;
    }
    if (!ParseFrameText(words[0], entry.frame, why)) {
      warn(why);
      continue;
    }
    if (words[1] != "off" && words[1] != "periodic") {
      warn("mode must be off or periodic");
      continue;
    }
    entry.periodic = words[1] == "periodic";
    if (!ParseTxPeriod(words[2], entry.period_ms)) {
      warn("period must be 1 to " + std::to_string(kMaxTxPeriodMs) + " ms");
      continue;
    }
    file.entries.push_back(entry);
  }
  return file;
}

std::vector<size_t> DueTxEntries(std::vector<TxEntry>& entries, uint32_t clock_ms) {
  std::vector<size_t> due;
  for (size_t i = 0; i < entries.size(); ++i) {
    TxEntry& entry = entries[i];
    if (!entry.periodic) continue;
    // Unsigned difference: a clock reset by Build counts as a new start.
    if (entry.sent && clock_ms >= entry.last_sent && clock_ms - entry.last_sent < entry.period_ms) continue;
    entry.sent = true;
    entry.last_sent = clock_ms;
    due.push_back(i);
  }
  return due;
}

}  // namespace velk

/*
 * Tests the text form of the CAN transmit list and its send schedule. WriteTxList writes a header
 * comment and then one "ID#DATA mode period" line per entry. ReadTxList parses that text back; it
 * skips bad lines with a numbered warning and keeps at most kMaxTxEntries entries. DueTxEntries
 * returns the indices of the entries that should be sent at a given clock.
 */
#include "can/tx_list.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(TxList, WritesAndReadsBackEveryEntry) {
  std::vector<TxEntry> entries(3);
  entries[0].frame = {0x186, 0, 2, {0x12, 0xAB}};
  entries[1].frame = {0x18FEF100, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8}};
  entries[1].periodic = true;
  entries[1].period_ms = 20;
  entries[2].frame = {0x7FF, 0, 0, {}};
  entries[2].period_ms = 3600000;
  const std::string text = WriteTxList(entries);
  // Entry 0 never sets period_ms yet is written with 100, which is the default period; 3600000 is
  // the largest period the reader accepts.
  EXPECT_EQ(text,
            "# Velk7 CAN transmit list: ID#DATA, mode (off or periodic), period in milliseconds\n"
            "186#12AB off 100\n"
            "18FEF100#0102030405060708 periodic 20\n"
            "7FF# off 3600000\n");
  const TxListFile read = ReadTxList(text);
  EXPECT_TRUE(read.warnings.empty());
  ASSERT_EQ(read.entries.size(), entries.size());
  // Writing the entries that were read must give back the same text byte for byte.
  EXPECT_EQ(WriteTxList(read.entries), text);
}

TEST(TxList, SkipsMalformedLinesWithTheirNumber) {
  const TxListFile read = ReadTxList(
      "# comment\n"
      "\n"
      "186#12 off\n"
      "186#12 sometimes 100\n"
      "1234#12 off 100\n"
      "186#12 periodic 0\n"
      "186#12 periodic 3600001\n"
      "186#12 periodic 1e3\n"
      "  186#12\tperiodic  250 \r\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_TRUE(read.entries[0].periodic);
  EXPECT_EQ(read.entries[0].period_ms, 250u);
  const std::vector<std::string> expected = {
      "line 3: not \"ID#DATA MODE PERIOD\"",
      "line 4: mode must be off or periodic",
      "line 5: identifier must be 3 or 8 hexadecimal digits",
      "line 6: period must be 1 to 3600000 ms",
      "line 7: period must be 1 to 3600000 ms",
      "line 8: period must be 1 to 3600000 ms",
  };
  EXPECT_EQ(read.warnings, expected);
}

TEST(TxList, KeepsAtMostItsBound) {
  std::string text;
  // Each line past the bound is dropped with its own warning, so two extra lines give two
  // warnings.
  for (size_t i = 0; i < kMaxTxEntries + 2; ++i) text += "100#01 off 100\n";
  const TxListFile read = ReadTxList(text);
  EXPECT_EQ(read.entries.size(), kMaxTxEntries);
  EXPECT_EQ(read.warnings.size(), 2u);
}

TEST(DueTxEntries, PeriodicEntriesAtOnceThenEveryPeriod) {
  std::vector<TxEntry> entries(3);
  entries[0].periodic = true;
  entries[0].period_ms = 100;
  entries[1].periodic = false;  // "off": sent only when asked
  entries[2].periodic = true;
  entries[2].period_ms = 30;
  const struct {
    uint32_t clock;
    std::vector<size_t> due;
  } steps[] = {{1000, {0, 2}}, {1020, {}}, {1030, {2}}, {1059, {}}, {1060, {2}}, {1089, {}}, {1090, {2}}, {1100, {0}},
               // Build resets the clock: every periodic entry starts again.
               {5, {0, 2}}, {34, {}}, {35, {2}}};
  // An entry is due at the first call and then again once the clock reaches its last send plus its
  // period. For entry 2 with a 30 ms period, it sends at 1000, not at 1059, and again at 1060.
  // Entry 1 is off and is never due. When the clock drops back to 5, every periodic entry is due
  // again at once.
  for (const auto& step : steps) EXPECT_EQ(DueTxEntries(entries, step.clock), step.due) << step.clock;
}

}  // namespace
}  // namespace velk

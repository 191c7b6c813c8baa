/*
 * Checks the candump-style text that CAN traces turn into. CandumpLogLine formats one TraceFrame
 * with its time, channel, hex identifier, data and direction letter. CanTraceLog keeps only the
 * newest kMaxTraceLines frames. CandumpLogText writes the whole log, and ReadCandump parses that
 * text back into the same frames.
 */
#include "can/trace_log.h"

#include <gtest/gtest.h>

#include "can/candump_reader.h"

namespace velk {
namespace {

// Milliseconds are shown as seconds with six decimals, so 12345 becomes 12.345000 and 50 becomes
// 0.050000. The channel number n becomes "can<n>". A short identifier is padded to three hex
// digits (0x7 becomes 007), and an empty payload leaves nothing after the '#'.
TEST(CandumpLogLine, AsCandumpLogsWithTheEmulatedTime) {
  const struct {
    TraceFrame frame;
    std::string line;
  } cases[] = {
      {{12345, {0x186, 0, 2, {0x12, 0xAB}}, 0, 'R'}, "(12.345000) can0 186#12AB R"},
      {{50, {0x185, 0, 8, {1, 2, 3, 4, 5, 6, 7, 0xFF}}, 1, 'T'}, "(0.050000) can1 185#01020304050607FF T"},
      {{4294967295u, {0x18FEF100, 1, 1, {0x0A}}, 0, 'R'}, "(4294967.295000) can0 18FEF100#0A R"},
      {{0, {0x7, 0, 0, {}}, 0, 'R'}, "(0.000000) can0 007# R"},
  };
  for (const auto& c : cases) EXPECT_EQ(CandumpLogLine(c.frame), c.line);
}

TEST(CanTraceLog, KeepsTheNewestLinesAndReadsBackAsTheSameFrames) {
  CanTraceLog log;
  // Five more frames than the bound are added, so the five oldest (ms 0 to 40) must be dropped.
  for (uint32_t i = 0; i < kMaxTraceLines + 5; ++i) {
    // The length cycles through 0 to 8, so both empty and full payloads go through the round trip;
    // only the first length bytes are compared below.
    const CanFrame frame{i % 0x800, 0, static_cast<uint8_t>(i % 9), {static_cast<uint8_t>(i), 1, 2, 3, 4, 5, 6, 7}};
    log.Add({i * 10, frame, static_cast<int>(i % 2), i % 2 ? 'T' : 'R'});
  }
  ASSERT_EQ(log.frames.size(), kMaxTraceLines);
  EXPECT_EQ(log.frames.front().ms, 50u);  // the first five are gone

  const CandumpLog read = ReadCandump(CandumpLogText(log));
  EXPECT_TRUE(read.warnings.empty());
  ASSERT_EQ(read.frames.size(), log.frames.size());
  for (size_t i = 0; i < read.frames.size(); ++i) {
    const TraceFrame& written = log.frames[i];
    const TimedFrame& back = read.frames[i];
    // With the oldest kept frame at 50 ms, that frame reads back as 0 and each later one as its
    // written time minus 50.
    ASSERT_EQ(back.ms, written.ms - 50) << i;  // times count from the first line
    ASSERT_EQ(back.direction, written.direction) << i;
    ASSERT_EQ(back.frame.id, written.frame.id) << i;
    ASSERT_EQ(back.frame.length, written.frame.length) << i;
    for (size_t b = 0; b < written.frame.length; ++b) ASSERT_EQ(back.frame.data[b], written.frame.data[b]) << i;
  }
}

}  // namespace
}  // namespace velk

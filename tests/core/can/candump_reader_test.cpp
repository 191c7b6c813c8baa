/*
 * Tests ReadCandump, which turns the text of a candump log into frames with millisecond times
 * relative to the first line, plus warnings for the lines it skips. Each warning starts with the
 * line's one-based number, and blank lines are counted. Kept are classic data frames with a
 * three-digit standard or eight-digit extended identifier and at most eight data bytes. An
 * optional R or T direction after the data is kept with the frame. Remote, CAN FD and error frames
 * and malformed lines are skipped.
 */
#include "can/candump_reader.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(ReadCandump, FramesWithTimesAfterTheFirst) {
  // Lines may end in \n or \r\n, and the blank second line is skipped without a warning.
  const CandumpLog log = ReadCandump(
      "(1436509052.249713) vcan0 044#2A366C2A\n"
      "\n"
      "(1436509052.449848) can0 18FEF100#0102030405060708\r\n"
      "(1436509053.250000) can0 7E8#\n");
  // 52.449848 - 52.249713 = 0.200135 s, kept as 200 ms; the last line lies 1.000287 s after the
  // first, kept as 1000 ms.
  ASSERT_EQ(log.frames.size(), 3u);
  EXPECT_TRUE(log.warnings.empty());
  EXPECT_EQ(log.frames[0].ms, 0u);
  EXPECT_EQ(log.frames[0].frame.id, 0x044u);
  // A three-digit identifier makes a standard frame and an eight-digit one an extended frame.
  EXPECT_EQ(log.frames[0].frame.extended, 0);
  EXPECT_EQ(log.frames[0].frame.length, 4);
  EXPECT_EQ(log.frames[0].frame.data[3], 0x2A);
  EXPECT_EQ(log.frames[1].ms, 200u);
  EXPECT_EQ(log.frames[1].frame.id, 0x18FEF100u);
  EXPECT_EQ(log.frames[1].frame.extended, 1);
  EXPECT_EQ(log.frames[1].frame.data[7], 8);
  EXPECT_EQ(log.frames[2].ms, 1000u);
  // An empty data field gives a zero-length frame rather than a warning.
  EXPECT_EQ(log.frames[2].frame.length, 0);
}

// candump -l -x ends a line with the frame's direction; candump -N (or a
// log of nanoseconds) writes nine decimals.
TEST(ReadCandump, DirectionFlagsAndNanosecondTimes) {
  // Both six and nine decimals are read. The fourth line fails for its unknown flag X and the
  // fifth for having seven decimals.
  const CandumpLog log = ReadCandump(
      "(100.000000) can0 186#12AB R\n"
      "(100.250000123) can1 18FEF100#01 T\n"
      "(100.500999999) can0 7E8#\n"
      "(101.000000) can0 123#01 X\n"
      "(101.0000001) can0 123#01\n");
  ASSERT_EQ(log.frames.size(), 3u);
  EXPECT_EQ(log.frames[0].direction, 'R');
  EXPECT_EQ(log.frames[0].frame.data[1], 0xAB);
  EXPECT_EQ(log.frames[1].direction, 'T');
  // 100.250000123 - 100.000000 = 0.250000123 s gives 250 ms.
  EXPECT_EQ(log.frames[1].ms, 250u);
  EXPECT_EQ(log.frames[1].frame.id, 0x18FEF100u);
  // Without a flag the direction is the zero character.
  EXPECT_EQ(log.frames[2].direction, '\0');
  // 100.500999999 gives 500 ms, not 501, so digits below a millisecond are cut off rather than
  // rounded.
  EXPECT_EQ(log.frames[2].ms, 500u);
  const std::vector<std::string> expected = {
      "line 4: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 5: not a candump log line \"(seconds.micro) iface ID#DATA\"",
  };
  EXPECT_EQ(log.warnings, expected);
}

TEST(ReadCandump, SkipsWhatItCannotReplayWithTheLineNumber) {
  const CandumpLog log = ReadCandump(
      "(1.000000) can0 123#R\n"
      "(1.000000) can0 123##1112233\n"
      "(1.000000) can0 1234#00\n"
      "(1.000000) can0 123#0\n"
      "(1.000000) can0 123#001122334455667788\n"
      "garbage\n"
      "(1.5) can0 123#00\n"
      "(2.000000) can0 12G#00\n"
      "(3.000000) can0 123#0G\n"
      "(3.000000) can0 800#00\n"
      "(3.000000) can0 20000080#0000000000000000\n"
      "(3.000000) can0 1FFFFFFF#\n"
      "(3.000000) can0 123#01\n"
      "(1.-00001) can0 123#01\n"
      "(+1.000000) can0 123#01\n"
      "(.000000) can0 123#01\n"
      "(3.000000) can0 40000000#\n");
  ASSERT_EQ(log.frames.size(), 2u);
  EXPECT_EQ(log.frames[0].ms, 2000u);  // after the first line, although its frame was skipped
  EXPECT_EQ(log.frames[0].frame.id, 0x1FFFFFFFu);
  const std::vector<std::string> expected = {
      "line 1: remote frame skipped",
      "line 2: CAN FD frame skipped",
      "line 3: identifier must be 3 or 8 hexadecimal digits",
      "line 4: data must be up to 8 bytes of two hexadecimal digits",
      "line 5: data must be up to 8 bytes of two hexadecimal digits",
      "line 6: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 7: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 8: identifier must be 3 or 8 hexadecimal digits",
      "line 9: data must be hexadecimal",
      "line 10: standard identifier above 0x7FF",
      "line 11: error frame skipped",
      "line 14: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 15: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 16: not a candump log line \"(seconds.micro) iface ID#DATA\"",
      "line 17: extended identifier above 0x1FFFFFFF",
  };
  EXPECT_EQ(log.warnings, expected);
}

}  // namespace
}  // namespace velk

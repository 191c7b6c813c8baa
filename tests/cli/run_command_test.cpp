/*
 * Checks velk run, which emulates a script over a number of cycles and prints one tab-separated
 * row of the watched values per cycle, with the CAN frames sent since the previous row listed
 * before it. The VelkRun fixture writes kScript into its temporary folder on each Run and appends
 * the options. The tests cover timed inputs, received frames, a candump log with its timeout, the
 * time inputs, refused options and a script that does not load.
 */
#include <gtest/gtest.h>

#include "cli/run_velk.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// A timer @blink with HI and LO of 100 enabled by DI.1, ADC.1 doubled, a U16 channel on id 0x186
// with a 200 ms timeout value of -1, the doubled value sent on 0x185 every 100 ms, and a red LED
// enabled by @blink.
const char* kScript =
    "GREND;\n"
    "@blink=TIM.1=HI:100|LO:100|ENABLE:DI.1;\n"
    "MATH.1=ADC.1*2;\n"
    "CAN1_CHANNEL.1=STD_ID:0x186|DATA_TYPE:U16|BYTE_ORDER:MS|TIMEOUT:200|TIMEOUT_DATA_VALUE:-1;\n"
    "CAN1_OUT.1=STD_ID:0x185|DLC:2|PERIOD:100|INPUT:MATH.1|DATA_TYPE:U16;\n"
    "LED.1=RED:255|ENABLE:@blink;\n"
    "END;\n";

class VelkRun : public testing::Test {
 protected:
  test::VelkRun Run(const std::string& options) {
    return test::RunVelk("run '" + folder.Write("scr.txt", kScript) + "' " + options, folder.Path("err"));
  }
  test::TempFolder folder;
};

TEST_F(VelkRun, PrintsOneRowPerCycleWithTheFramesSentBeforeIt) {
  const test::VelkRun run = Run(
      "--cycles 6 --set DI.1=1 --at 100:ADC.1=21.5 --rx 150:186#0102 --watch @blink,MATH.1,CAN1_CHANNEL.1,LED.1 --tx "
      "--time '2026-12-11 10:00:00'");
  EXPECT_EQ(run.status, 0) << run.err;
  // ADC.1 set to 21.5 at 100 makes MATH.1 43, which the frame printed before the 150 row carries
  // as 00 2B, high byte first; the frame received at 150 reads 0x0102 = 258. LED.1 shows 16711680
  // = 0xFF0000 while @blink is 1 and 0 once it drops.
  EXPECT_EQ(run.out,
            "clock\t@blink\tMATH.1\tCAN1_CHANNEL.1\tLED.1\n"
            "0\t1\t0\t0\t16711680\n"
            "50\t1\t0\t0\t16711680\n"
            "TX1  ID=0x185  DLC=2  00 00 \n"
            "100\t1\t43\t0\t16711680\n"
            "150\t0\t43\t258\t0\n"
            "TX1  ID=0x185  DLC=2  00 2B \n"
            "200\t0\t43\t258\t0\n"
            "250\t0\t43\t258\t0\n");
}

TEST_F(VelkRun, ReplaysACandumpLogAndItsTimeOut) {
  folder.Write("drive.log",
               "(100.000000) can0 186#0010\n"
               "(100.100000) can0 186#0020\n"
               "(100.100000) can0 186#R\n");
  // The log's first stamp maps to clock 0, so the frame 0.1 s later shows at 100; its value 0x0020
  // = 32 holds until 300, 200 ms after it, when the channel takes its timeout value -1 and
  // CAN1_TIMEOUT.1 becomes 1.
  const test::VelkRun run = Run("--cycles 9 --step-ms 50 --candump '" + folder.Path("drive.log") +
                                "' --watch CAN1_CHANNEL.1,CAN1_TIMEOUT.1 --time '2026-01-01 00:00:00'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "clock\tCAN1_CHANNEL.1\tCAN1_TIMEOUT.1\n"
            "0\t16\t0\n50\t16\t0\n100\t32\t0\n150\t32\t0\n200\t32\t0\n250\t32\t0\n"
            "300\t-1\t1\n350\t-1\t1\n400\t-1\t1\n");
  // The third log line, a remote frame, carries no data and is skipped with a warning naming the
  // file and line.
  EXPECT_NE(run.err.find("drive.log:3: remote frame skipped"), std::string::npos) << run.err;
}

TEST_F(VelkRun, TimeInputsFollowTheFixedTimeAndTheClock) {
  // DATA and TIME_HHMMSS come from --time as 261211 and 105959; one 1000 ms step moves the time to
  // 110000, and TIME_TIC follows the clock.
  const test::VelkRun run = Run("--cycles 2 --step-ms 1000 --watch DATA,TIME_HHMMSS,TIME_TIC --time '2026-12-11 10:59:59'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "clock\tDATA\tTIME_HHMMSS\tTIME_TIC\n0\t261211\t105959\t0\n1000\t261211\t110000\t1000\n");
}

TEST_F(VelkRun, BadOptionsAreUsageErrors) {
  // Each option is wrong in one way, among them a DI value of 2 or 5, unknown names, LED.11, a
  // date without time, zero cycles, a non-number and setting HI or LO.
  for (const char* options : {"--set DI.1=2", "--set NOPE=1", "--at x:ADC.1=1", "--rx 0:1234#00", "--rx 0:186#0",
                              "--watch NOPE", "--watch LED.11", "--time 2026-12-11", "--cycles 0", "--bogus",
                              "--set ADC.1=abc", "--set HI=0", "--at 100:LO=1", "--cycles 5 --at 100:DI.1=5"}) {
    const test::VelkRun run = Run(options);
    EXPECT_EQ(run.status, 64) << options;
    EXPECT_EQ(run.out, "") << options;  // refused before the first row
    EXPECT_NE(run.err.find("velk run:"), std::string::npos) << options;
  }
}

// The loader's code 4 becomes the exit status, and its log line reaches stderr.
TEST(VelkRunLoad, AFailedLoadExitsWithTheLoadersCode) {
  test::TempFolder folder;
  const std::string script = folder.Write("scr.txt", "GREND;\nFOO=1;\nEND;\n");
  const test::VelkRun run = test::RunVelk("run '" + script + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("Logic Error synt 4! STR = "), std::string::npos);
}

}  // namespace
}  // namespace velk

/*
 * Checks that MakeLogicReferenceLists gives two fixed lists of reference words, left and right.
 * Entries ending in ".x" are written that way in the lists themselves.
 */
#include "editing/logic_reference_lists.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(LogicReferenceLists, FollowTheTableBySelectorAndKind) {
  const LogicReferenceLists lists = MakeLogicReferenceLists();
  // The vectors are compared exactly, so order matters as well as content: there are 48 entries
  // here and 20 on the right.
  const std::vector<std::string> left = {
      "VELK_RPM",     "VELK_AIRT",    "VELK_SPEED",  "VELK_AFR",     "VELK_FUELL",  "VELK_MAP",
      "VELK_GEAR",    "VELK_ENGT",    "VELK_OILP",   "VELK_OILT",    "VELK_FUELP",  "TIME_HHMM",
      "TIME_HHMMSS",  "DATA",         "LAPTIME_LAP", "LAPTIME_BEST", "LAPTIME.x",   "ADC.x",
      "GPS_Speed",    "GPS_SatCount", "GPS_Lon",     "GPS_Lat",      "GPS_Heading", "GPS_Time",
      "GPS_Date",     "ACC_X",        "ACC_Y",       "ACC_Z",        "VELK_M/H",    "VELK_ODO",
      "PAGE",         "BRIGHTNESS",   "DEBUG_FPS",   "CHECK_VARIABLE.x", "CAN_STREAM.x", "MATH.x",
      "TIME_TIC",     "FILTER.x",     "MEMORY.x",    "ALARM_OILP",   "ALARM_OILT",  "ALARM_ENGT",
      "ALARM_VBAT",   "CAN1_TIMEOUT.x", "CAN2_TIMEOUT.x", "GPS_STATUS", "KEYPAD_BUTTON.x", "KEYPAD_TOGGLE.x"};
  const std::vector<std::string> right = {
      "CAN1_CHANNEL.x", "CAN2_CHANNEL.x", "COUNTER.x",   "CONVERT.x", "PEAK.x",      "HI",
      "LO",             "DI.x",           "COMPARE.x",   "AND.x",     "OR.x",        "NOT.x",
      "CHECK_BIT.x",    "TIM.x",          "BUTTON.x",    "LOGGER_ST", "IGNITION_ST", "UDS_REQUEST.x",
      "KWP_REQUEST",    "BMW_REQUEST.x"};
  // Adding, dropping or reordering any word in either list fails one of these two checks.
  EXPECT_EQ(lists.left, left);
  EXPECT_EQ(lists.right, right);
}

}  // namespace
}  // namespace velk

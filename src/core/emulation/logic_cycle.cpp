/*
 * Feeds the logic's workstation inputs and runs one evaluation of the logic on the project.
 * SetTimeInputs, SetClock and CopyStandardValues write the inputs. RunLogicCycle then evaluates
 * the blocks and, last, marks the CAN1 channels whose reception is overdue.
 */
#include "emulation/logic_cycle.h"

#include <array>

#include "emulation/logic_blocks.h"
#include "model/project.h"

namespace velk {
namespace {

// The named input's column 1. The setters below write through this pointer directly.
float* Input(Project& project, std::string_view name) { return project.Analogue({RowOf(name), 1}); }

// The standard values in the order of the model's built-in sources.
constexpr std::array<std::string_view, kBuiltinSourceCount> kStandardValues = {
    "VELK_RPM", "VELK_OILP", "VELK_FUELP", "VELK_MAP",   "VELK_GEAR", "VELK_OILT",
    "VELK_ENGT", "VELK_FUELL", "VELK_AIRT", "VELK_SPEED", "VELK_AFR"};

// A channel with timeout 0 never times out. With last reception 1000 and timeout 500, clock 1500
// sets the flag and the timeout value, and 1499 does not. The flag is set here but not cleared.
void CheckReceiveTimeouts(Project& project) {
  const uint32_t now = project.clock_ms;
  for (CanChannel& channel : project.can.channels[0]) {
    if (channel.timeout == 0) continue;
    if (now < channel.last_reception + static_cast<uint32_t>(channel.timeout)) continue;
    channel.timed_out = 1;
    channel.value = channel.timeout_data_value;
  }
}

}  // namespace

// DATA is the day, then 100 times the month, then 10000 times the years since 2000. A time of
// 13:05:09 gives TIME_HHMM 1305 and TIME_HHMMSS 130509.
void SetTimeInputs(Project& project, const std::tm& local) {
  const int year = local.tm_year + 1900;
  const int month = local.tm_mon + 1;
  *Input(project, "DATA") = static_cast<float>(local.tm_mday + 100 * month + 10000 * (year - 2000));
  *Input(project, "TIME_HHMM") = static_cast<float>(local.tm_min + 100 * local.tm_hour);
  *Input(project, "TIME_HHMMSS") = static_cast<float>(local.tm_sec + 100 * local.tm_min + 10000 * local.tm_hour);
}

void SetClock(Project& project, uint32_t ms) {
  project.clock_ms = ms;
  *Input(project, "TIME_TIC") = static_cast<float>(ms);
}

void CopyStandardValues(Project& project) {
  for (size_t i = 0; i < kStandardValues.size(); ++i) {
    // A null source leaves the standard value as it was.
    const float* source = project.Analogue(project.device.builtin_sources[i]);
    if (source) *Input(project, kStandardValues[i]) = *source;
  }
}

void RunLogicCycle(Project& project) {
  for (const EvaluationEntry entry : project.evaluation) EvaluateBlock(project, entry);
  for (CounterBlock& counter : project.logic.counter) EvaluateCounter(project, counter);
  for (PeakBlock& peak : project.logic.peak) EvaluatePeak(project, peak);
  // Checked after every block, counter and peak of this cycle has run.
  CheckReceiveTimeouts(project);
}

}  // namespace velk

#include "emulation/can_output.h"

#include <cmath>
#include <cstdint>

#include "model/project.h"
#include "script/numbers.h"

namespace velk {
namespace {

constexpr std::array<uint8_t, 6> kTypeBytes = {1, 1, 2, 2, 4, 4};  // U8 S8 U16 S16 U32 S32

// Writes the low `width` bytes of raw from START_POS on; bytes that would
// lie past the eighth are not written.
void WriteRaw(CanFrame& frame, const CanSignal& signal, int64_t raw) {
  const size_t width = signal.data_type < kTypeBytes.size() ? kTypeBytes[signal.data_type] : 1;
  const auto bits = static_cast<uint64_t>(raw);
  for (size_t k = 0; k < width; ++k) {
    const size_t significance = signal.byte_order == 1 ? k : width - 1 - k;
    const size_t at = signal.start_pos + k;
    if (at < frame.data.size()) frame.data[at] = static_cast<uint8_t>(bits >> (8 * significance));
  }
}

}  // namespace

int64_t EncodeSignal(const CanSignal& signal, float value) {
  const double multiplier = static_cast<uint32_t>(signal.multiplier);
  const double divider = static_cast<uint32_t>(signal.divider);
  // The quotient is rounded once to a 32-bit real; OFFSET then comes off exactly.
  const double shifted = double{NarrowToReal(double{value} * multiplier / divider)} - signal.offset;
  if (std::isnan(shifted)) return 0;
  // The device's raw value is a 32-bit integer: beyond it a value is held at
  // the end of the signal's type, a signed one inside the signed range.
  const bool is_signed = signal.data_type % 2 == 1;  // S8, S16, S32
  const double high = is_signed ? double{INT32_MAX} : double{UINT32_MAX};
  if (shifted >= high) return static_cast<int64_t>(high);
  if (shifted <= double{INT32_MIN}) return INT32_MIN;
  return static_cast<int64_t>(shifted);
}

CanFrame BuildCanFrame(const Project& project, const CanOutFrame& out) {
  CanFrame frame;
  frame.id = out.id;
  frame.extended = out.format == 2 ? 1 : 0;
  frame.length = out.dlc;
  const size_t signals = std::min<size_t>(out.signal_count, out.signals.size());
  for (size_t i = 0; i < signals; ++i) {
    const CanSignal& signal = out.signals[i];
    const float* input = project.Analogue(signal.input);
    WriteRaw(frame, signal, EncodeSignal(signal, input ? *input : signal.input_constant));
  }
  return frame;
}

void SendCanOutputs(Project& project, const CanTransmitter& transmit) {
  const uint32_t now = project.clock_ms;
  for (size_t bus = 0; bus < kCanBuses; ++bus) {
    for (CanOutFrame& out : project.can.outputs[bus]) {
      const uint8_t* enable = project.Digital(out.enable);
      if (!enable || !*enable || out.format == 0) continue;
      if (now < out.last_sent + static_cast<uint32_t>(out.period)) continue;
      out.last_sent = now;
      const CanFrame frame = BuildCanFrame(project, out);
      if (transmit) transmit(frame, static_cast<int>(bus));
    }
  }
}

}  // namespace velk

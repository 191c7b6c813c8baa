// A can-utils log as `velk run --candump` replays it. Every frame the reader
// keeps must be one the emulation can receive: at most eight bytes, an
// identifier inside its format's range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "can/candump_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velk::CandumpLog log = velk::ReadCandump(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const velk::TimedFrame& timed : log.frames) {
    const velk::CanFrame& frame = timed.frame;
    const uint32_t id_bound = frame.extended ? 0x1FFFFFFF : 0x7FF;
    if (frame.length <= 8 && frame.id <= id_bound) continue;
    std::fprintf(stderr, "kept a frame of %u bytes with identifier 0x%X\n", frame.length, frame.id);
    std::abort();
  }
  return 0;
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "emulation/can_output.h"
#include "emulation/frame_buffer.h"
#include "emulation/led_colours.h"
#include "model/elements.h"

namespace velk {

struct Project;

// The timing of the cycle that follows one which took `elapsed_ms`: a fast
// cycle sleeps up to 50 ms and the clock advances by the sleep, a slow one
// does not sleep and the clock advances by the time it took.
struct CycleTiming {
  uint32_t sleep_ms = 0;
  uint32_t advance_ms = 0;
};
CycleTiming NextCycleTiming(uint32_t elapsed_ms);

// How a pause between two cycles ended: the milliseconds it lasted
// (truncated) and whether an edit cut it short.
struct PauseResult {
  uint32_t slept_ms = 0;
  bool woken = false;
};

// The clock's advance after the pause: as NextCycleTiming planned it, or,
// when an edit cut the pause short, by the time really slept (never more than
// planned), so that timers keep emulated time whenever the editor wakes the
// thread. A slow cycle, which does not pause, advances by its time.
uint32_t AdvanceAfterPause(const CycleTiming& timing, const PauseResult& pause);

// The zoom divisor of a zoom position 0..15 (held to that range):
// (20 - position) x 0.1, shown as trunc(100 / z) "%".
inline constexpr int kZoomPositions = 16;
double ZoomDivisor(int position);

// The size of the scaled preview: trunc(1025 / z) x trunc(600 / z), a side of
// exactly 1024 or 2048 made one larger, as every picture side is.
struct PreviewSize {
  int width = 0;
  int height = 0;
};
PreviewSize PreviewSizeFor(double zoom_divisor);

// The logic side of one emulated cycle: the time inputs from the local date
// and time, the standard values from their sources, the CAN outputs (while
// the CAN output flag is set) and the logic (while the logic-valid flag is set).
void RunCycleLogic(Project& project, const std::tm& local, const CanTransmitter& transmit);

// What the editor shows of the page: the page number, the selection and the grid.
enum SelectionMode : int {
  kSelectNone = 0,
  kSelectElement = 1,  // 1 and 2 both mark one element
  kSelectElementToo = 2,
  kSelectGroup = 3,
};
struct EditorView {
  int page = 1;
  int selection = kSelectNone;
  size_t element = 0;  // 0-based position in the page's list, for modes 1 and 2
  int group = 0;       // group number, for mode 3
  int grid = 0;        // 0 for none, else 20, 40 or 60
};

// Keeps the element's extent in its drawn bounds: style, x offset, y offset,
// width, height, as the editor's hit tests read them.
void RefreshDrawnBounds(const Project& project, Struct_gr_element& element);

// One cycle of the emulation on the frame: the logic (RunCycleLogic), the page
// drawn from the background, the drawn bounds of the page's elements, the
// selection marks, the grid; returns the LED colours of the cycle. The clock
// is left to the caller (SetClock): the program advances it as NextCycleTiming
// says, the headless tool by a fixed step.
std::array<uint32_t, kLedCount> RunEmulatorCycle(FrameBuffer& frame, Project& project, const EditorView& view,
                                                 const std::tm& local, const CanTransmitter& transmit);

}  // namespace velk

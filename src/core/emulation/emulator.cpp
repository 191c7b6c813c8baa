/*
 * Runs one emulated cycle on a frame, and works out the cycle's pacing and the preview's size.
 * RunEmulatorCycle clears the frame, runs the logic, draws the page, then, for a page in
 * 1..kPageCount, refreshes each element's drawn bounds and marks the selection from them, with the
 * grid laid last over everything. NextCycleTiming and AdvanceAfterPause decide how far the caller
 * moves the clock between cycles. ZoomDivisor and PreviewSizeFor turn a zoom position into the
 * preview's pixel size.
 */
#include "emulation/emulator.h"

#include <algorithm>
#include <cmath>

#include "emulation/draw_page.h"
#include "emulation/editor_overlay.h"
#include "emulation/element_extent.h"
#include "emulation/logic_cycle.h"
#include "model/project.h"

namespace velk {
namespace {

// The period the pacing aims at: a shorter cycle sleeps for the rest of it.
constexpr uint32_t kCycleMs = 50;
// Each arm of the selection cross reaches this many pixels from the centre.
constexpr int kCrossReach = 10;

// The element's extent outlined with the 2-pixel pen, and for the cross
// style the 3-pixel cross about its centre.
void MarkElement(FrameBuffer& frame, const Struct_gr_element& element, uint32_t rgb) {
  // Slot 0 holds the style stored by RefreshDrawnBounds; slots 1 and 2 are offsets from the
  // element's position, and slots 3 and 4 are the width and height.
  const std::array<int32_t, 5>& bounds = element.drawn_bounds;
  if (bounds[0] == kNoExtent) return;
  const int left = element.x + bounds[1];
  const int top = element.y + bounds[2];
  DrawOutline(frame, left, top, left + bounds[3], top + bounds[4], 2, rgb);
  if (bounds[0] != kExtentCross) return;
  const int cx = left + bounds[3] / 2;
  const int cy = top + bounds[4] / 2;
  DrawPenLine(frame, cx, cy - kCrossReach, cx, cy + kCrossReach, 3, rgb);
  DrawPenLine(frame, cx - kCrossReach, cy, cx + kCrossReach, cy, 3, rgb);
}

void MarkSelection(FrameBuffer& frame, const std::vector<Struct_gr_element>& elements, const EditorView& view) {
  // An element index past the end of the page's list marks nothing.
  if (view.selection == kSelectElement || view.selection == kSelectElementToo) {
    if (view.element < elements.size()) MarkElement(frame, elements[view.element], kSelectionBlue);
    return;
  }
  if (view.selection != kSelectGroup) return;
  for (const Struct_gr_element& element : elements)
    if (element.group_number == view.group) MarkElement(frame, element, kGroupGreen);
}

}  // namespace

CycleTiming NextCycleTiming(uint32_t elapsed_ms) {
  // Example: a 30 ms cycle sleeps 20 and advances 20, while a 70 ms cycle sleeps 0 and advances
  // 70.
  if (elapsed_ms < kCycleMs) return {kCycleMs - elapsed_ms, kCycleMs - elapsed_ms};
  return {0, elapsed_ms};
}

uint32_t AdvanceAfterPause(const CycleTiming& timing, const PauseResult& pause) {
  // Example: planned sleep 20, woken after 8, so the clock advances 8. An unwoken pause, or a
  // cycle with no sleep, keeps the planned advance.
  if (!pause.woken || timing.sleep_ms == 0) return timing.advance_ms;
  return std::min(pause.slept_ms, timing.sleep_ms);
}

// Position 0 gives 2.0 (50 %), 10 gives 1.0 (100 %) and 15 gives 0.5 (200 %).
double ZoomDivisor(int position) { return (20 - std::clamp(position, 0, kZoomPositions - 1)) * 0.1; }

PreviewSize PreviewSizeFor(double zoom_divisor) {
  // Only the zoom positions' divisors come here; anything else is held to them.
  zoom_divisor = std::isnan(zoom_divisor) ? 1.0 : std::clamp(zoom_divisor, ZoomDivisor(kZoomPositions - 1), ZoomDivisor(0));
  const auto side = [zoom_divisor](int pixels) {
    const int scaled = static_cast<int>(pixels / zoom_divisor);
    return scaled == 1024 || scaled == 2048 ? scaled + 1 : scaled;
  };
  // Example: z = 2.0 gives 512 x 300, and z = 0.5 gives 2050 x 1200.
  return {side(1025), side(600)};
}

void RunCycleLogic(Project& project, const std::tm& local, const CanTransmitter& transmit) {
  SetTimeInputs(project, local);
  CopyStandardValues(project);
  if (project.can_output) SendCanOutputs(project, transmit);
  if (project.logic_valid) RunLogicCycle(project);
}

void RefreshDrawnBounds(const Project& project, Struct_gr_element& element) {
  const ElementExtentBox box = ElementExtent(project, element);
  element.drawn_bounds = {box.style, box.dx, box.dy, box.width, box.height};
}

std::array<uint32_t, kLedCount> RunEmulatorCycle(FrameBuffer& frame, Project& project, const EditorView& view,
                                                 const std::tm& local, const CanTransmitter& transmit) {
  ClearFrame(frame);
  RunCycleLogic(project, local, transmit);
  DrawPage(frame, project, view.page);
  // Pages outside 1..kPageCount get no bounds refresh and no selection marks.
  if (view.page >= 1 && view.page <= static_cast<int>(kPageCount)) {
    std::vector<Struct_gr_element>& elements = project.Page(view.page).elements;
    // After the logic, so a DIGT's extent measures the text just drawn.
    for (Struct_gr_element& element : elements) RefreshDrawnBounds(project, element);
    MarkSelection(frame, elements, view);
  }
  DrawGrid(frame, view.grid);
  return LedColours(project);
}

}  // namespace velk

/*
 * Checks one emulator cycle from end to end: the logic gates and CAN output that RunCycleLogic
 * runs only while logic_valid and can_output are set, the clock copied into TIME_TIC, and
 * RunEmulatorCycle. RunEmulatorCycle runs the logic, redraws the page over the black background,
 * records each element's drawn bounds, then draws the editor's selection marks and, last, the
 * grid, and returns the LED colours. It also covers the pause and advance arithmetic between
 * cycles and the preview size for a zoom position. Each test builds a fresh DrawRig from
 * statements and reads pixels back from its frame.
 */
#include "emulation/emulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "emulation/editor_overlay.h"
#include "emulation/logic_cycle.h"
#include "support/draw_rig.h"

namespace velk {
namespace {

using test::kBlack;
using test::kRed;

// Overlay colours as stored frame words: an opaque alpha byte ORed onto the overlay colour, so
// they compare directly with rig.Pixel.
constexpr uint32_t kMarkBlue = 0xFF000000 | kSelectionBlue;
constexpr uint32_t kMarkGreen = 0xFF000000 | kGroupGreen;
constexpr uint32_t kGrey = 0xFF000000 | kGridGrey;

// One whole cycle with a default std::tm and an empty transmitter, so no CAN frame goes anywhere;
// only the LED array comes back.
std::array<uint32_t, kLedCount> Cycle(test::DrawRig& rig, const EditorView& view) {
  return RunEmulatorCycle(*rig.frame, *rig.project, view, std::tm{}, {});
}

TEST(RunCycleLogic, StandardValuesFollowTheirSourcesAndTheGatesHoldTheRest) {
  test::DrawRig rig;
  rig.Add("VELK_RPM=ADC.1");
  rig.Add("NOT.1=DI.1");
  rig.Add("CAN1_OUT.1=STD_ID:0x10|DLC:1|INPUT:ADC.1");
  rig.SetValue("ADC.1", 3100);
  int sent = 0;
  const CanTransmitter count = [&sent](const CanFrame&, int) { ++sent; };
  SetClock(*rig.project, 100);
  RunCycleLogic(*rig.project, std::tm{}, count);  // both flags clear
  // With both flags clear, the standard value still copies ADC.1, but the gate leaves NOT.1 at 0
  // although DI.1 is 0, and nothing is sent.
  EXPECT_EQ(*rig.project->Analogue(ResolveAnalogue(*rig.project, "VELK_RPM")), 3100.0f);
  EXPECT_EQ(*rig.project->Digital(ResolveDigital(*rig.project, "NOT.1")), 0);
  EXPECT_EQ(sent, 0);
  // With logic_valid set, NOT.1 becomes the inverse of DI.1 = 0, that is 1. With can_output set,
  // the CAN1_OUT frame goes out once per period.
  rig.project->logic_valid = true;
  rig.project->can_output = true;
  SetClock(*rig.project, 100);  // one PERIOD on
  RunCycleLogic(*rig.project, std::tm{}, count);
  EXPECT_EQ(*rig.project->Digital(ResolveDigital(*rig.project, "NOT.1")), 1);
  EXPECT_EQ(sent, 1);
}

TEST(SetClock, TimeTicIsTheClocksCopy) {
  test::DrawRig rig;
  SetClock(*rig.project, 1250);
  EXPECT_EQ(rig.project->clock_ms, 1250u);
  EXPECT_EQ(*rig.project->Analogue(ResolveAnalogue(*rig.project, "TIME_TIC")), 1250.0f);
}

TEST(EmulatorCycle, TheLogicRunsBeforeThePageIsDrawnFromTheBackground) {
  test::DrawRig rig;
  rig.Add("NOT.1=DI.1");
  rig.Add("RECTANGLE=X:10|Y:10|W:5|H:5|COLOUR1:1|ENABLE:NOT.1");
  rig.project->logic_valid = true;
  Cycle(rig, {});
  // DI.1 starts at 0, so NOT.1 is 1 and the rectangle is enabled and drawn red.
  EXPECT_EQ(rig.Pixel(12, 12), kRed);
  // The next cycle's logic turns NOT.1 off before the page is drawn, and the frame starts again
  // from black.
  rig.SetFlag("DI.1", 1);
  Cycle(rig, {});
  EXPECT_EQ(rig.Pixel(12, 12), kBlack);  // last cycle's rectangle is gone
}

TEST(EmulatorCycle, KeepsTheExtentOfEveryElementOfThePageInItsDrawnBounds) {
  test::DrawRig rig;
  rig.SetImage(1, 4, 4, 0xFF0000FFu);
  rig.Add("RECTANGLE=X:10|Y:10|W:30|H:40|COLOUR1:1");
  rig.Add("ARROW=X:100|Y:100|IMAGE:1|INPUT:ADC.1");
  rig.Add("RECTANGLE=PAGE:2|W:7|H:8");
  Cycle(rig, {});
  const auto& page = rig.project->Page(1).elements;
  // The first entry is 1 for the rectangle's box and 2 for the arrow's cross extent. x and y are
  // relative to the element's X and Y: the rectangle at (10, 10) gives 0, 0, and the arrow at
  // (100, 100) starts 15 before it, a 30 x 30 extent regardless of its 4 x 4 picture.
  EXPECT_EQ(page[0].drawn_bounds, (std::array<int32_t, 5>{1, 0, 0, 30, 40}));
  EXPECT_EQ(page[1].drawn_bounds, (std::array<int32_t, 5>{2, -15, -15, 30, 30}));
  EXPECT_EQ(rig.project->Page(2).elements[0].drawn_bounds, (std::array<int32_t, 5>{}));  // not shown
}

TEST(EmulatorCycle, MarksTheSelectedElementWithATwoPixelBlueOutline) {
  test::DrawRig rig;
  rig.Add("RECTANGLE=X:10|Y:10|W:5|H:5|COLOUR1:1");
  rig.Add("RECTANGLE=X:100|Y:100|W:30|H:20|COLOUR1:1");
  for (int mode : {kSelectElement, kSelectElementToo}) {
    // The element index counts from 0, so 1 is the rectangle at (100, 100), 30 x 20. Its edges are
    // at x 100 and 130 and y 100 and 120, so blue lands at 99 to 100 and 129 to 130 but not at 98
    // or 131. The first rectangle gets no mark.
    Cycle(rig, {.selection = mode, .element = 1});
    // The pen covers one pixel before each edge's coordinate and the edge itself.
    test::ExpectPixels(rig, {{99, 110, kMarkBlue}, {100, 110, kMarkBlue}, {101, 110, kRed},
                             {115, 99, kMarkBlue}, {128, 118, kRed}, {130, 110, kMarkBlue},
                             {115, 120, kMarkBlue}, {98, 110, kBlack}, {131, 110, kBlack},
                             {10, 9, kBlack}, {9, 10, kBlack}});
  }
  Cycle(rig, {.selection = kSelectElement, .element = 2});  // past the list: no mark
  EXPECT_EQ(rig.Pixel(100, 110), kRed);
}

TEST(EmulatorCycle, ACrossExtentGetsAThreePixelCrossAboutItsCentre) {
  test::DrawRig rig;
  rig.SetImage(1, 4, 4, 0x00000000u);
  rig.Add("ARROW=X:200|Y:200|IMAGE:1|INPUT:ADC.1");  // extent (185, 185) 30 x 30, centre (200, 200)
  // The picture is fully transparent, so only marks show. The outline spans 184 to 215. The
  // strokes are three pixels wide about the centre (199 to 201) and run from 10 before it to 9
  // after it (190 to 209).
  Cycle(rig, {.selection = kSelectElement, .element = 0});
  test::ExpectPixels(rig, {{184, 200, kMarkBlue}, {215, 200, kMarkBlue},   // outline
                           {199, 190, kMarkBlue}, {201, 209, kMarkBlue},   // vertical stroke
                           {202, 195, kBlack}, {200, 189, kBlack}, {200, 210, kBlack},
                           {190, 199, kMarkBlue}, {209, 201, kMarkBlue},   // horizontal stroke
                           {195, 202, kBlack}, {189, 200, kBlack}, {210, 200, kBlack}});
}

TEST(EmulatorCycle, MarksEveryElementOfTheSelectedGroupInGreen) {
  test::DrawRig rig;
  rig.Add("RECTANGLE=X:10|Y:10|W:10|H:10|GROUP:\"A\"");
  rig.Add("RECTANGLE=X:50|Y:10|W:10|H:10|GROUP:\"B\"");
  rig.Add("RECTANGLE=X:90|Y:10|W:10|H:10|GROUP:\"A\"");
  // Both "A" rectangles get green one pixel left of their edges (x 9 and 89); the "B" one at x 50
  // stays black.
  Cycle(rig, {.selection = kSelectGroup, .group = FindGroup(*rig.project, "A", 1)});
  test::ExpectPixels(rig, {{9, 15, kMarkGreen}, {89, 15, kMarkGreen}, {49, 15, kBlack}});
}

TEST(EmulatorCycle, TheGridIsDrawnOverThePageAndItsMarks) {
  test::DrawRig rig;
  rig.Add("RECTANGLE=X:0|Y:0|W:100|H:100|COLOUR1:1");
  // The grid is drawn after the mark: at (80, 100) a grid column crosses the outline's bottom edge
  // and grey wins, while (81, 100) keeps the blue. (41, 41) is inside the rectangle and off every
  // line, so it stays red.
  Cycle(rig, {.selection = kSelectElement, .element = 0, .grid = 40});
  // 26 vertical lines up to x = 1000, 15 horizontal ones up to y = 560.
  test::ExpectPixels(rig, {{0, 10, kGrey}, {40, 10, kGrey}, {1000, 300, kGrey}, {10, 40, kGrey},
                           {10, 560, kGrey}, {10, 580, kBlack}, {1020, 41, kBlack}, {41, 41, kRed},
                           {80, 100, kGrey}, {81, 100, kMarkBlue}});
}

TEST(EmulatorCycle, ReturnsTheLedColoursOfTheCycle) {
  test::DrawRig rig;
  rig.Add("LED.3=RED:0x12|BLUE:0x34|ENABLE:DI.1");
  rig.project->logic_valid = true;
  // LED.3 is index 2. With its ENABLE flag off it is 0. With the flag on, red 0x12 goes into bits
  // 16 to 23 and blue 0x34 into bits 0 to 7.
  EXPECT_EQ(Cycle(rig, {})[2], 0u);
  rig.SetFlag("DI.1", 1);
  EXPECT_EQ(Cycle(rig, {})[2], 0x120034u);
}

TEST(NextCycleTiming, FastCyclesSleepTheRestSlowOnesAdvanceByTheirTime) {
  // The cycle is 50 ms. Below that, both sleep and advance are 50 minus the elapsed time (10 gives
  // 40, 49 gives 1). From 50 on, there is no sleep and the advance is the elapsed time.
  const struct {
    uint32_t elapsed, sleep, advance;
  } cases[] = {{10, 40, 40}, {0, 50, 50}, {49, 1, 1}, {50, 0, 50}, {80, 0, 80}};
  for (const auto& c : cases) {
    const CycleTiming timing = NextCycleTiming(c.elapsed);
    EXPECT_EQ(timing.sleep_ms, c.sleep) << c.elapsed;
    EXPECT_EQ(timing.advance_ms, c.advance) << c.elapsed;
  }
}

TEST(AdvanceAfterPause, AWokenPauseAdvancesByTheTimeSleptNotThePlannedSleep) {
  const struct {
    uint32_t elapsed;
    PauseResult pause;
    uint32_t advance;
  } cases[] = {
      {10, {12, true}, 12},   // woken after 12 of the 40 ms
      {10, {0, true}, 0},     // woken before the pause began: an edit while the cycle drew
      {10, {41, false}, 40},  // slept through: the planned 50 - t, however long the sleep took
      {10, {43, true}, 40},   // woken as the pause ended: never more than planned
      {80, {0, true}, 80},    // a slow cycle does not pause and advances by its time
  };
  // The planned timing comes from NextCycleTiming, so each case's pause is judged against 50 minus
  // its elapsed time.
  for (const auto& c : cases)
    EXPECT_EQ(AdvanceAfterPause(NextCycleTiming(c.elapsed), c.pause), c.advance)
        << c.elapsed << " " << c.pause.slept_ms << " " << c.pause.woken;
}

TEST(PreviewSize, ScaledByTheZoomWithTheSideRule) {
  const struct {
    // Position 10 gives the 1025 x 600 preview, position 15 doubles it and position 0 halves it;
    // the cases in between follow the divisor.
    int position, width, height;
  } cases[] = {{10, 1025, 600}, {15, 2050, 1200}, {0, 512, 300}, {13, 1464, 857}, {5, 683, 400}};
  for (const auto& c : cases) {
    const PreviewSize size = PreviewSizeFor(ZoomDivisor(c.position));
    EXPECT_EQ(size.width, c.width) << c.position;
    EXPECT_EQ(size.height, c.height) << c.position;
  }
  EXPECT_EQ(PreviewSizeFor(1025.0 / 1024.0).width, 1025);  // exactly 1024 becomes 1025
  // Positions and divisors outside the track bar's are held to its ends.
  EXPECT_EQ(ZoomDivisor(40), ZoomDivisor(15));
  EXPECT_EQ(ZoomDivisor(-3), ZoomDivisor(0));
  // A divisor of zero or below is held to the end that gives the largest preview, 2050 x 1200. A
  // NaN divisor gets the 1025 width of position 10.
  EXPECT_EQ(PreviewSizeFor(0).width, 2050);
  EXPECT_EQ(PreviewSizeFor(-1).height, 1200);
  EXPECT_EQ(PreviewSizeFor(std::nan("")).width, 1025);
}

}  // namespace
}  // namespace velk

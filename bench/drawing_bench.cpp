// Our drawing, primitive by primitive, through the element routines the page uses.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_rig.h"
#include "emulation/draw_page.h"
#include "emulation/element_extent.h"

namespace velk::bench {
namespace {

constexpr uint32_t kHalfOrange = 0x804080FF;  // colour word 0xAABBGGRR

// Draws the page-1 elements of the statements once per iteration and counts `pixels` per draw.
void DrawElements(benchmark::State& state, const std::vector<std::string>& statements, long pixels) {
  // All setup stays outside the timed loop, so only the DrawElement calls are measured.
  std::unique_ptr<Project> project = OpenDemo();
  // Alpha 0x80 in the top byte makes this palette colour half transparent.
  project->palette.colours[19] = kHalfOrange;
  *project->Analogue({RowOf("ADC"), 1}) = 50;
  SetPage(*project, statements);
  // The frame is made once and reused, so each iteration draws over the pixels of the one before.
  auto frame = std::make_unique<FrameBuffer>();
  for (auto _ : state)
    for (const Struct_gr_element& element : project->Page(1).elements) DrawElement(*frame, *project, element);
  // The pixel count becomes the library's items-per-second rate, which bench_main turns into Mpx/s
  // by real time; a full-screen fill counts 1024 × 600 = 614,400 pixels.
  state.SetItemsProcessed(state.iterations() * pixels);
  // Keeps the drawn frame live so the drawing is not optimised away.
  benchmark::DoNotOptimize(frame->Data());
}

void OpaqueFill(benchmark::State& state) { DrawElements(state, {"RECTANGLE=W:1024|H:600|COLOUR1:8"}, 1024 * 600); }
void AlphaFill(benchmark::State& state) { DrawElements(state, {"RECTANGLE=W:1024|H:600|COLOUR1:20"}, 1024 * 600); }
void ShadedRectangle(benchmark::State& state) {
  DrawElements(state, {"RECTANGLE=W:1024|H:600|COLOUR1:7|COLOUR2:11|STYLE:V_SHADE"}, 1024 * 600);
}
void ImageWithAlpha(benchmark::State& state) { DrawElements(state, {"IMAGE=X:300|Y:200|IMAGE:15"}, 100 * 100); }
void RecolouredImage(benchmark::State& state) {
  DrawElements(state, {"PICTOGRAM=X:300|Y:200|IMAGE:15|COLOUR:10"}, 100 * 100);
}
void RotatedNeedle(benchmark::State& state) {
  // FIRST_ANGLE and LAST_ANGLE are both 30, so the needle's angle does not depend on ADC.1's
  // value.
  DrawElements(state, {"ARROW=X:512|Y:300|IMAGE:14|XC:20|YC:20|FIRST_ANGLE:30|LAST_ANGLE:30|LAST_INPUT:1|INPUT:ADC.1"},
               300 * 40);
}
void RingArc(benchmark::State& state) {
  // Radius 200, thickness 30, 300 of 360 degrees.
  DrawElements(state, {"BAR_S=X:512|Y:300|TYPE:C|W:30|H:200|COLOUR1:12|COLOUR2:7|LAST_INPUT:100|INPUT:ADC.1"}, 29060);
}
void Text(benchmark::State& state) {
  std::vector<std::string> statements;
  // Thirty lines, 19 px apart, starting at y 0 and ending at y 551.
  for (int i = 0; i < 30; ++i)
    statements.push_back("TEXT=X:20|Y:" + std::to_string(i * 19) + "|FONT:1|COLOUR:1|TEXT:\"Oil pressure 4.2 bar, OK\"");
  // This project only measures the texts' extents; DrawElements opens the demo again for the timed
  // drawing.
  std::unique_ptr<Project> project = OpenDemo();
  SetPage(*project, statements);
  long pixels = 0;
  for (const Struct_gr_element& element : project->Page(1).elements) {
    const ElementExtentBox box = ElementExtent(*project, element);
    pixels += long{box.width} * box.height;
  }
  DrawElements(state, statements, pixels);
}

// The "Draw/" names are what WriteTable pairs with "Peer/<name>/RGB32" and "Peer/<name>/RGB888"
// and lists in the first table.
BENCHMARK(OpaqueFill)->Name("Draw/OpaqueFill");
BENCHMARK(AlphaFill)->Name("Draw/AlphaFill");
BENCHMARK(ShadedRectangle)->Name("Draw/ShadedRectangle");
BENCHMARK(ImageWithAlpha)->Name("Draw/ImageWithAlpha");
BENCHMARK(RecolouredImage)->Name("Draw/RecolouredImage");
BENCHMARK(RotatedNeedle)->Name("Draw/RotatedNeedle");
BENCHMARK(RingArc)->Name("Draw/RingArc");
BENCHMARK(Text)->Name("Draw/Text");

}  // namespace
}  // namespace velk::bench

// Whole cycles, the logic alone, reading and writing scripts, and the preview scaling.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_rig.h"
#include "emulation/emulator.h"
#include "emulation/logic_cycle.h"
#include "script/loader.h"
#include "script/open_project.h"
#include "script/parse_statement.h"
#include "script/writer.h"

namespace velk::bench {
namespace {

void DemoPageCycle(benchmark::State& state) {
  std::unique_ptr<Project> project = OpenDemo();
  auto frame = std::make_unique<FrameBuffer>();
  // state.range(0) picks the page; DenseRange(1, 3) below runs pages 1, 2 and 3.
  const EditorView view{.page = static_cast<int>(state.range(0))};
  // Each cycle is given a zero std::tm and an empty final argument, the same on every iteration.
  for (auto _ : state) RunEmulatorCycle(*frame, *project, view, std::tm{}, {});
  benchmark::DoNotOptimize(frame->Data());
}
BENCHMARK(DemoPageCycle)->Name("Cycle/DemoPage")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void StressPageCycle(benchmark::State& state) {
  std::unique_ptr<Project> project = OpenDemo();
  // StressPage puts its elements on page 1, which the view below shows; the Arg values 250, 500
  // and 1000 set the element count.
  const long pixels = StressPage(*project, static_cast<int>(state.range(0)));
  auto frame = std::make_unique<FrameBuffer>();
  const EditorView view{.page = 1};
  for (auto _ : state) RunEmulatorCycle(*frame, *project, view, std::tm{}, {});
  // The rate counts the page's covered pixels once per cycle, and the "pixels" counter shows that
  // total in the second table.
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(StressPageCycle)->Name("Cycle/StressPage")->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// An evaluation list of every kind of block, filled up to its 1000 entries.
std::unique_ptr<Project> LogicOf1000() {
  auto project = std::make_unique<Project>();
  std::vector<std::string> statements;
  // 200 COMPARE, 200 CAN_STREAM, 400 of AND/OR/NOT/CHECK_BIT, 2 AXIS, 100 of TIM/CONVERT and 60 of
  // MATH/FILTER/MEMORY make 962 statements before the fill-up below.
  for (int n = 1; n <= 200; ++n) statements.push_back("COMPARE." + std::to_string(n) + "=ADC.1>" + std::to_string(n % 5) + "|1");
  for (int n = 1; n <= 200; ++n) statements.push_back("CAN_STREAM." + std::to_string(n) + "=BIT_0:DI.1|BIT_3:COMPARE.1");
  for (int n = 1; n <= 100; ++n) {
    const std::string i = std::to_string(n);
    statements.push_back("AND." + i + "=COMPARE." + i + "|DI.1|DI.2");
    statements.push_back("OR." + i + "=COMPARE." + i + "|AND." + i);
    statements.push_back("NOT." + i + "=OR." + i);
    statements.push_back("CHECK_BIT." + i + "=INPUT:CAN_STREAM." + i + "|BIT:3");
  }
  statements.push_back("AXIS.1=0|1|2|3|4|5");
  statements.push_back("AXIS.2=0|10|30|60|100|150");
  for (int n = 1; n <= 50; ++n) {
    const std::string i = std::to_string(n);
    statements.push_back("TIM." + i + "=HI:300|LO:200|ENABLE:NOT." + i);
    statements.push_back("CONVERT." + i + "=INPUT:ADC.2|AXIS_X:1|AXIS_Y:2");
  }
  for (int n = 1; n <= 20; ++n) {
    const std::string i = std::to_string(n);
    // MATH n reads CONVERT n, and FILTER and MEMORY read MATH and FILTER in turn, so each chain
    // depends on blocks defined earlier.
    statements.push_back("MATH." + i + "=ADC.1*2+CONVERT." + i + "/3");
    statements.push_back("FILTER." + i + "=INPUT:MATH." + i + "|STEP_PER_S:100");
    statements.push_back("MEMORY." + i + "=WRITE:TIM." + i + "|INPUT:FILTER." + i);
  }
  // Each statement's result is ignored; a refused one simply adds no entry.
  for (const std::string& statement : statements) ParseStatement(*project, statement);
  // The rest of the 1000 entries repeat comparisons (the loader lets a repetition pass).
  for (int n = 1; project->evaluation.size() < kMaxEvaluationEntries && n <= 200; ++n)
    ParseStatement(*project, "COMPARE." + std::to_string(n) + "=ADC.3<" + std::to_string(n));
  // The fill-up stops at kMaxEvaluationEntries entries, or after 200 tries if the list is still
  // short.
  return project;
}

void LogicCycle(benchmark::State& state) {
  std::unique_ptr<Project> project = LogicOf1000();
  *project->Analogue({RowOf("ADC"), 1}) = 2.5f;
  uint32_t clock = 0;
  for (auto _ : state) {
    // The clock moves 50 forward each cycle, so the timers see time pass instead of a fixed clock.
    SetClock(*project, clock += 50);
    RunLogicCycle(*project);
  }
  state.counters["entries"] = static_cast<double>(project->evaluation.size());
}
BENCHMARK(LogicCycle)->Name("Logic/RunLogicCycle1000")->Unit(benchmark::kMicrosecond);

// A script of 10,000 lines: elements on every page, then a logic program of
// comparisons, gates and timers with comments between them.
std::string ScriptOf10000Lines() {
  const std::string path = (std::filesystem::temp_directory_path() / "velk_bench_10000.txt").string();
  // Binary mode keeps the "\r\n" endings exactly as written on every platform.
  std::ofstream out(path, std::ios::binary);
  int lines = 0;
  for (int page = 1; page <= 10; ++page)
    for (int i = 0; i < 900; ++i, ++lines)
      out << "RECTANGLE=PAGE:" << page << "|X:" << i % 1000 << "|Y:" << i % 600 << "|W:10|H:10|COLOUR1:" << 1 + i % 5
          << ";//r" << i << "\r\n";
  out << "GREND;\r\n";
  ++lines;
  std::vector<std::string> logic;
  for (int n = 1; n <= 200; ++n) logic.push_back("COMPARE." + std::to_string(n) + "=ADC.1>" + std::to_string(n % 5) + "|1");
  for (int n = 1; n <= 100; ++n) {
    const std::string i = std::to_string(n);
    logic.push_back("AND." + i + "=COMPARE." + i + "|DI.1|DI.2");
    logic.push_back("OR." + i + "=COMPARE." + i + "|AND." + i);
    logic.push_back("NOT." + i + "=OR." + i);
  }
  for (int n = 1; n <= 50; ++n) logic.push_back("TIM." + std::to_string(n) + "=HI:300|LO:200|ENABLE:NOT." + std::to_string(n));
  for (size_t k = 0; lines < 9999; ++k, ++lines) {
    if (k % 2 == 0 && k / 2 < logic.size()) out << logic[k / 2] << ";\r\n";
    else out << "// logic line " << k << "\r\n";
  }
  out << "END;\r\n";
  return path;
}

void ReadScript(benchmark::State& state) {
  const std::string path = ScriptOf10000Lines();
  for (auto _ : state) {
    state.PauseTiming();  // a fresh project each time: the log keeps every line it was given
    auto project = std::make_unique<Project>();
    state.ResumeTiming();
    // A failed load ends the benchmark with an error rather than timing a partial read.
    if (LoadScript(*project, path) != 0) state.SkipWithError("the script did not load");
  }
  // The temporary file is removed once the iterations end.
  std::filesystem::remove(path);
}
BENCHMARK(ReadScript)->Name("Script/LoadScript10000")->Unit(benchmark::kMillisecond);

void WriteScriptLines(benchmark::State& state) {
  const std::string path = ScriptOf10000Lines();
  auto project = std::make_unique<Project>();
  if (OpenProject(*project, path).code != 0) state.SkipWithError("the script did not load");
  // The file is removed as soon as it has loaded; the timed loop only writes into memory.
  std::filesystem::remove(path);
  std::vector<std::string> lines;
  for (auto _ : state) {
    // The same vector is passed on every iteration; its final size feeds the "lines" counter.
    WriteScript(*project, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(WriteScriptLines)->Name("Script/WriteScript10000")->Unit(benchmark::kMillisecond);

void PreviewScaling(benchmark::State& state) {
  auto frame = std::make_unique<FrameBuffer>();
  // The QImage wraps the frame's memory without copying it: kFrameWidth × 4 bytes per row and
  // kScreenHeight rows.
  const QImage picture(reinterpret_cast<const uchar*>(frame->Data()), kFrameWidth, kScreenHeight, kFrameWidth * 4,
                       QImage::Format_RGB32);
  // Only the smooth scaling to 2050 × 1200 is timed; the scaled image is thrown away but kept from
  // being optimised out.
  for (auto _ : state) benchmark::DoNotOptimize(picture.scaled(2050, 1200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
BENCHMARK(PreviewScaling)->Name("Preview/Scale2050x1200")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk::bench

// The plot window's work on the user-interface thread per preview cycle, with
// sixteen values plotted and the window full: the cycle handed over through
// the render thread's signal, recorded, every 200 ms of emulated time put on
// the chart, and every paint that follows. The render thread is not started:
// the cycles come 50 emulated milliseconds apart, as the program's do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QSpinBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

#include "emulation/plot_window.h"
#include "emulation/render.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk {
namespace {

constexpr uint32_t kStepMs = 50;

// Counts the chart's paints, so the table shows that they were made.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct PlotRig {
  QTemporaryDir folder;
  std::unique_ptr<Project> project = std::make_unique<Project>();
  std::mutex model;
  Render render{*project, model};
  TfPlot window{*project, model};
  PaintCounter counter;
  uint32_t clock_ms = 0;

  explicit PlotRig(int seconds) {
    QFile script(folder.filePath("scr.txt"));
    if (script.open(QIODevice::WriteOnly)) script.write("GREND;\nEND;\n");
    script.close();
    OpenProject(*project, script.fileName().toStdString());
    window.Attach(&render);
    window.window_seconds().setValue(seconds);
    for (int i = 1; i <= static_cast<int>(kMaxPlotted); ++i)
      window.names().findItems(QString("CAN1_CHANNEL.%1").arg(i), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    window.show();
    window.findChild<QChartView*>()->viewport()->installEventFilter(&counter);
    // The window full before the clock starts.
    while (clock_ms <= static_cast<uint32_t>(seconds) * 1000) Cycle();
  }

  // Busy lines: every bucket has its own lowest and highest value.
  void Cycle() {
    const PlottedSlots slots = render.Plotted();
    RenderedCycle cycle;
    cycle.plotted.generation = slots.generation;
    cycle.plotted.count = slots.count;
    cycle.plotted.clock_ms = clock_ms;
    for (size_t i = 0; i < slots.count; ++i)
      cycle.plotted.values[i] =
          static_cast<float>(100 * std::sin(clock_ms * 0.0005 + static_cast<double>(i)) + (clock_ms / kStepMs % 7));
    Q_EMIT render.CycleDone(cycle);
    // The queued cycle, then the chart's updates and the paints they ask for.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    clock_ms += kStepMs;
  }
};

void PlotCycle(benchmark::State& state) {
  PlotRig rig(static_cast<int>(state.range(0)));
  const int paints_before = rig.counter.paints;
  const auto* time_axis = qobject_cast<QValueAxis*>(rig.window.chart().axes(Qt::Horizontal).first());
  double flush_ns = 0;
  int flushes = 0;
  for (auto _ : state) {
    const double shown_until = time_axis->max();
    const auto start = std::chrono::steady_clock::now();
    rig.Cycle();
    if (time_axis->max() == shown_until) continue;
    flush_ns += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    ++flushes;
  }
  state.counters["values"] = static_cast<double>(kMaxPlotted);
  state.counters["paints per 100 cycles"] =
      100.0 * (rig.counter.paints - paints_before) / static_cast<double>(state.iterations());
  state.counters["µs a cycle that draws"] = flushes > 0 ? flush_ns / flushes / 1e3 : 0;
}
// Windows up to 20 s are drawn every 200 ms, longer ones once per bucket.
BENCHMARK(PlotCycle)->Name("Plot/Cycle16")->Arg(10)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk

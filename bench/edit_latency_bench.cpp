// velk_latency_bench [--moves N] [--no-wake]: how long an edit takes to reach
// the window. The program's main window shows the demo's page 3, which stands
// still; N times (default 200) its title is moved under the model lock at a
// random point of the cycle, the window is told (TForm1::ModelChanged, which
// --no-wake leaves out, as the program was before the editing side woke the
// render thread), and the time until the page view holds a preview showing
// the move is taken. Prints the median, the 90th percentile and the longest.
// Offscreen unless QT_QPA_PLATFORM says otherwise; never a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "editor/main_window.h"
#include "emulation/page_view.h"
#include "model/project.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop for `ms` milliseconds.
void Spin(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms - static_cast<int>(timer.elapsed()));
}

// Runs the event loop until `done` holds or 5 s have passed; false on the time-out.
template <typename Done>
bool SpinUntil(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  int moves = 200;
  bool wake = true;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--moves" && i + 1 < argc) moves = std::max(1, std::atoi(argv[++i]));
    else if (argument == "--no-wake") wake = false;
    else {
      std::fprintf(stderr, "usage: velk_latency_bench [--moves N] [--no-wake]\n");
      return 64;
    }
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QTemporaryDir folder;
  velk::TForm1 window(folder.filePath("Options.ini"));
  // The moves leave changes unsaved, and the demo's folder is the
  // repository's: no recovery file may be written there, however long the run.
  window.SetRecoveryInterval(std::chrono::hours(24));
  window.show();
  window.OpenScript(VELK_DEMO "/scr.txt");
  window.SelectPage(3);
  Spin(1500);  // past the CAN channels' time-out, after which the page stands still
  velk::PageView& view = window.page_view();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> phase(0, 49);
  std::vector<double> latencies;
  for (int move = 0; move < moves; ++move) {
    const int cycles = window.cycles_shown();
    if (!SpinUntil([&] { return window.cycles_shown() > cycles; })) return 1;
    Spin(phase(random));
    const QImage before = view.preview();
    {
      std::lock_guard lock(window.model());
      window.project().Page(3).elements[0].x += move % 2 == 0 ? 8 : -8;
    }
    const auto start = Clock::now();
    if (wake) window.ModelChanged();
    if (!SpinUntil([&] { return view.preview() != before; })) return 1;
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::printf("%d moves%s: median %.1f ms, 90th percentile %.1f ms, longest %.1f ms\n", moves,
              wake ? "" : " without the wake", Percentile(latencies, 0.5), Percentile(latencies, 0.9),
              *std::max_element(latencies.begin(), latencies.end()));
  return 0;
}

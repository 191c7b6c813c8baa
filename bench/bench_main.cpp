// velk_bench [--table FILE] [benchmark options]: runs every benchmark and,
// with --table, writes the results beside QPainter's as a Markdown table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <vector>

namespace {

// Keeps every run's real time in nanoseconds, its rate by that time and its
// counters, by name.
class Collector : public benchmark::ConsoleReporter {
 public:
  // One row of the tables per benchmark name. nanoseconds is real time per iteration brought to
  // nanoseconds, items_per_second is the library's rate rescaled to real time, and counters copies
  // the run's counters.
  struct Result {
    double nanoseconds = 0;
    double items_per_second = 0;
    std::map<std::string, double> counters;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Only plain iterations and the median aggregate are kept. Both write the same key, so the
      // one reported last for a name is the one the tables show.
      if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
      Result& result = results[run.run_name.str()];
      // The adjusted time is in run.time_unit; for example, 12.5 in kMicrosecond becomes 12,500
      // ns.
      result.nanoseconds = run.GetAdjustedRealTime() * Multiplier(run.time_unit);
      for (const auto& [counter, value] : run.counters) result.counters[counter] = value;
      // The library's rate goes by processor time; the table's by real time,
      // as every time in it does.
      const auto items = run.counters.find("items_per_second");
      // Worked example: a library rate of 1e9 items/s with 2 ms of processor time and 4 ms of real
      // time gives 1e9 × 2 / 4 = 5e8 items per real second.
      const double real = run.GetAdjustedRealTime();
      // With no items counter, or zero real time, the rate stays 0, and Rate prints that as an
      // empty cell.
      if (items != run.counters.end() && real > 0)
        result.items_per_second = items->second * run.GetAdjustedCPUTime() / real;
    }
    // The usual console output is still printed.
    ConsoleReporter::ReportRuns(runs);
  }
  // The map is keyed by run name and kept sorted, so the tables list rows in name order, and
  // WriteTable picks rows by their "Draw/", "Peer/" and "Floor/" prefixes.
  std::map<std::string, Result> results;

 private:
  // Nanoseconds per one of the run's time units; the default case covers kNanosecond.
  static double Multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
};

// Times under 1 ms are shown in microseconds: 1,234,567 ns gives "1.23 ms" and 45,600 ns gives
// "45.6 µs".
std::string Time(double nanoseconds) {
  char text[32];
  if (nanoseconds >= 1e6) std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
  else std::snprintf(text, sizeof text, "%.1f µs", nanoseconds / 1e3);
  return text;
}

// The items are pixels, so 2.5e9 gives "2500 Mpx/s"; a zero or negative rate gives an empty cell.
std::string Rate(double items) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f Mpx/s", items / 1e6);
  return items > 0 ? text : "";
}

std::string Count(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Takes the first "model name" line and skips the colon and the character after it.
std::string ProcessorModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);)
    if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos)
      return line.substr(line.find(':') + 2);
  // Reached when /proc/cpuinfo cannot be opened or has no such line.
  return "an unnamed processor";
}

std::string Machine() {
  // Zero-initialised, so if uname fails its fields are empty strings rather than garbage.
  utsname name{};
  uname(&name);
  return ProcessorModel() + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores, " + name.sysname +
         " " + name.release + " " + name.machine;
}

// The sections after the table (from the first "## " heading on) hold what
// other benchmarks measured; the table is written again above them.
std::string SectionsAfterTheTable(const std::string& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t sections = text.find("\n## ");
  return sections == std::string::npos ? std::string() : text.substr(sections);
}

void WriteTable(const std::string& path, const std::map<std::string, Collector::Result>& results) {
  // This read has to come before the ofstream below opens the file, because opening it truncates
  // the file.
  const std::string sections = SectionsAfterTheTable(path);
  std::ofstream out(path);
  out << "# Performance\n\nMedians of `scripts/bench.sh` on " << Machine()
      << ", real time. Ratio: our time over QPainter's for the same pixels; RGB32 is the same kind of target "
         "as our frame (32-bit words), RGB888 is shown beside it. Our drawing runs on one thread; QPainter may "
         "spread a large fill or blend over the cores. QPainter recolours a picture by painting its colour into a "
         "copy, and draws its text in DejaVu Sans at 20 px over the area of our 30 texts. The opaque fill's floor "
         "is `memset` of the frame.\n\n";
  out << "| drawing | ours | pixels | QPainter RGB32 | ratio | QPainter RGB888 | ratio |\n|---|---|---|---|---|---|---|\n";
  // Each "Draw/X" row looks up "Peer/X/RGB32" and "Peer/X/RGB888". Ratio is our time over theirs,
  // so 2.0 ms against 4.0 ms prints "0.50"; a missing peer leaves both of its cells empty.
  for (const auto& [name, ours] : results) {
    if (name.rfind("Draw/", 0) != 0) continue;
    // Drops the five characters of "Draw/".
    const std::string what = name.substr(5);
    out << "| " << what << " | " << Time(ours.nanoseconds) << " | " << Rate(ours.items_per_second);
    for (const char* format : {"RGB32", "RGB888"}) {
      const auto peer = results.find("Peer/" + what + "/" + format);
      if (peer == results.end()) {
        out << " | | ";
        continue;
      }
      char ratio[16];
      std::snprintf(ratio, sizeof ratio, "%.2f", ours.nanoseconds / peer->second.nanoseconds);
      out << " | " << Time(peer->second.nanoseconds) << " | " << ratio;
    }
    out << " |\n";
  }
  // The floor line is written only when both the memset benchmark and the opaque fill ran.
  const auto floor = results.find("Floor/MemsetFrame");
  const auto fill = results.find("Draw/OpaqueFill");
  if (floor != results.end() && fill != results.end()) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", fill->second.nanoseconds / floor->second.nanoseconds);
    out << "\n`memset` of the frame: " << Time(floor->second.nanoseconds) << "; the opaque fill takes " << ratio
        << " times as long.\n";
  }
  // The second table takes every result outside the three prefixes, such as the Cycle/, Logic/ and
  // Script/ runs.
  out << "\n| whole jobs | median | counted |\n|---|---|---|\n";
  for (const auto& [name, result] : results) {
    if (name.rfind("Draw/", 0) == 0 || name.rfind("Peer/", 0) == 0 || name.rfind("Floor/", 0) == 0) continue;
    std::string counted;
    for (const auto& [counter, value] : result.counters)
      if (counter != "items_per_second") counted += (counted.empty() ? "" : ", ") + Count(value) + " " + counter;
    out << "| " << name << " | " << Time(result.nanoseconds) << " | " << counted << " |\n";
  }
  // sections begins with the newline before "## ", so the kept headings follow the last row after
  // a blank line.
  out << sections;
}

}  // namespace

int main(int argc, char** argv) {
  std::string table;
  std::vector<char*> args;
  // "--table FILE" is kept out of args so the benchmark library never sees it; a final "--table"
  // with no value is passed on as it stands.
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--table" && i + 1 < argc) table = argv[++i];
    else args.push_back(argv[i]);
  }
  // Lets QApplication start without a display unless the caller chose a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt gets only the program name, so the benchmark flags are never parsed by Qt.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);  // QPainter's text needs the font database, the editor its widgets
  int count = static_cast<int>(args.size());
  // Initialize takes the count and array by pointer and may remove the flags it recognises.
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  // The table is written once, after every benchmark has reported.
  if (!table.empty()) WriteTable(table, collector.results);
  return 0;
}

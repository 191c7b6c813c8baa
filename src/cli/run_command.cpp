// velk run SCRIPT: the emulation without drawing, one table row per cycle.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "can/candump_reader.h"
#include "can/frame_text.h"
#include "command_support.h"
#include "commands.h"
#include "emulation/can_input.h"
#include "emulation/emulator.h"
#include "emulation/logic_cycle.h"
#include "emulation/led_colours.h"
#include "emulation/watched_values.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk::cli {

// Name, summary, help text and entry point of the command; RunRun reports option errors through
// UsageError with it.
const Command kRunCommand = {
    "run", "run the emulation without drawing and print watched values",
    "usage: velk run SCRIPT [--cycles N] [--step-ms MS] [--set REF=V]... [--at MS:REF=V]...\n"
    "                [--rx MS:ID#HEXDATA]... [--candump FILE] [--watch REF,...] [--tx]\n"
    "                [--time \"YYYY-MM-DD HH:MM:SS\"]\n"
    "\n"
    "Opens SCRIPT, then runs N cycles (default 1); cycle k runs with the clock at\n"
    "k x MS milliseconds (default 50). Prints a tab-separated table: a header\n"
    "\"clock\" and the watched references, then one row per cycle after its logic.\n"
    "  --set REF=V       sets an input before the first cycle (digital: 0 or 1)\n"
    "  --at MS:REF=V     sets it at the start of the first cycle whose clock >= MS\n"
    "  --rx MS:ID#DATA   hands a frame to bus 1 likewise (3 hex digits: standard\n"
    "                    identifier, 8: extended)\n"
    "  --candump FILE    replays a can-utils log on bus 1, times after its first line\n"
    "  --watch REF,...   the columns: references, @names, or LED.1 ... LED.10 (the\n"
    "                    LED's 0x00RRGGBB colour as a decimal number)\n"
    "  --tx              prints each transmitted frame as the CAN trace does\n"
    "  --time T          the workstation date and time at cycle 0 (default now);\n"
    "                    it advances with the emulated clock\n"
    "REF is a name of the table of input references (ADC.1, DI.2, VELK_RPM) or an\n"
    "@name of the project. The exit status is 0, or the loader's result code.\n",
    RunRun};

namespace {

// An input change or a frame, due at the first cycle whose clock reaches `ms`.
struct Event {
  // The event fires at the start of the first cycle whose clock is at least ms. A --set leaves it
  // at 0, so it fires before cycle 0's logic.
  uint32_t ms = 0;
  // RunRun treats an event with an empty ref as a CAN frame and any other event as an input write.
  std::string ref;  // empty for a frame
  std::string value;
  CanFrame frame;
  // Filled by ReadInputWrite after the project is open, then applied inside the cycle loop.
  InputWrite write;  // read once the project is open
};

struct RunOptions {
  std::string script;
  uint32_t cycles = 1;
  uint32_t step_ms = 50;
  // Kept in command-line order here; RunRun sorts them by time after adding the candump frames.
  std::vector<Event> events;  // --set are due at 0
  std::vector<std::string> watch;
  std::string candump;
  bool tx = false;
  std::optional<std::time_t> time;
};

// "MS:REST" into its time and the rest.
bool SplitTime(const std::string& text, uint32_t& ms, std::string& rest) {
  // Splits at the first colon: "250:ADC.1=3" gives ms 250 and rest "ADC.1=3". The time part has to
  // pass ParseNumber.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), ms)) return false;
  rest = text.substr(colon + 1);
  return true;
}

bool SplitAssignment(const std::string& text, Event& event) {
  const size_t equals = text.find('=');
  // An empty REF is refused, because an event with an empty ref would be taken for a CAN frame. An
  // empty V is left for ReadInputWrite to judge.
  if (equals == std::string::npos || equals == 0) return false;
  event.ref = text.substr(0, equals);
  event.value = text.substr(equals + 1);
  return true;
}

// Empty items are dropped: "a,,b," gives {"a", "b"} and "" gives nothing. At the end find returns
// npos, which min turns into text.size(), and that ends the loop.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// Reads the options; an empty string when they are right, else the problem.
std::string ParseOptions(const std::vector<std::string>& args, RunOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--cycles" || arg == "--step-ms" || arg == "--set" || arg == "--at" ||
                             arg == "--rx" || arg == "--candump" || arg == "--watch" || arg == "--time";
    if (takes_value && i + 1 == args.size()) return arg + " needs a value";
    // Flags get an empty value.
    const std::string value = takes_value ? args[++i] : std::string();
    // A fresh event and rest for each argument, so no field carries over from the option before.
    Event event;
    std::string rest;
    if (arg == "--cycles") {
      if (!ParseNumber(value, options.cycles) || options.cycles == 0) return "--cycles takes a count from 1";
    } else if (arg == "--step-ms") {
      if (!ParseNumber(value, options.step_ms)) return "--step-ms takes milliseconds";
    } else if (arg == "--set") {
      if (!SplitAssignment(value, event)) return "--set takes REF=V";
      options.events.push_back(event);
    } else if (arg == "--at") {
      if (!SplitTime(value, event.ms, rest) || !SplitAssignment(rest, event)) return "--at takes MS:REF=V";
      options.events.push_back(event);
    } else if (arg == "--rx") {
      std::string why;
      if (!SplitTime(value, event.ms, rest) || !ParseFrameText(rest, event.frame, why))
        return "--rx takes MS:ID#HEXDATA" + (why.empty() ? std::string() : ": " + why);
      options.events.push_back(event);
    } else if (arg == "--candump") {
      // Only the last --candump is kept; the file is read by RunRun after parsing.
      options.candump = value;
    } else if (arg == "--watch") {
      // Repeated --watch options add columns in order, e.g. "--watch ADC.1 --watch LED.2" gives
      // two columns.
      for (const std::string& ref : SplitList(value)) options.watch.push_back(ref);
    } else if (arg == "--tx") {
      options.tx = true;
    } else if (arg == "--time") {
      std::time_t time = 0;
      if (!ParseTimeOption(value, time)) return "--time takes \"YYYY-MM-DD HH:MM:SS\"";
      options.time = time;
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (options.script.empty()) {
      options.script = arg;
    } else {
      return "expects one SCRIPT";
    }
  }
  return options.script.empty() ? "expects one SCRIPT" : "";
}

// One watched column: an input slot, or an LED's colour.
struct Column {
  // The slot is read only when led is -1.
  Link slot;
  int led = -1;
};

bool ResolveColumn(const Project& project, const std::string& ref, Column& column) {
  // A name with the "LED." prefix never falls through to ResolveWatched, so "LED.0" or "LED.x" is
  // an unknown reference.
  if (ref.starts_with("LED.")) {
    uint32_t n = 0;
    if (!ParseNumber(ref.substr(4), n) || n < 1 || n > kLedCount) return false;
    // LED numbers are 1-based on the command line and 0-based in the colour array: "LED.3" gives
    // index 2.
    column.led = static_cast<int>(n - 1);
    return true;
  }
  column.slot = ResolveWatched(project, ref);
  // ResolveWatched returns an empty Link for a name it does not know.
  return !column.slot.Empty();
}

// A digital slot reads 0 or 1, which "%g" prints as such.
std::string CellText(const Project& project, const Column& column, const std::array<uint32_t, kLedCount>& leds) {
  std::array<char, 32> text;
  // The colour is printed as a plain decimal number.
  if (column.led >= 0) return std::to_string(leds[static_cast<size_t>(column.led)]);
  // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and 2.5 as 2.5.
  std::snprintf(text.data(), text.size(), "%g", static_cast<double>(WatchedValue(project, column.slot)));
  return text.data();
}

bool AddCandump(const std::string& path, std::vector<Event>& events) {
  // Read in binary mode, so line ends reach ReadCandump as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "velk run: cannot read %s\n", path.c_str());
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Bad lines come back only as warnings, so the replay goes on with the lines that parsed and the
  // function still returns true.
  const CandumpLog log = ReadCandump(text);
  // "line N: why" becomes "FILE:N: why", as compilers point at lines.
  for (const std::string& warning : log.warnings) std::fprintf(stderr, "%s:%s\n", path.c_str(), warning.substr(5).c_str());
  for (const TimedFrame& timed : log.frames) {
    // A frame event has an empty ref; its time comes from the log.
    Event& event = events.emplace_back();
    event.ms = timed.ms;
    event.frame = timed.frame;
  }
  return true;
}

}  // namespace

// The order is: parse, add candump frames, sort events, open, resolve columns and writes, print
// the header, then run the cycles. Every check that can fail comes before the header is printed.
int RunRun(const std::vector<std::string>& args) {
  RunOptions options;
  if (const std::string problem = ParseOptions(args, options); !problem.empty()) return UsageError(kRunCommand, problem);
  // Candump frames are added before sorting, so they interleave in time with --at and --rx events.
  if (!options.candump.empty() && !AddCandump(options.candump, options.events)) return 1;
  // The sort is stable, so events with the same time keep their order: command-line events first
  // in the order given, then candump frames in log order. A later --at 0 therefore overrides a
  // --set of the same input.
  std::stable_sort(options.events.begin(), options.events.end(),
                   [](const Event& a, const Event& b) { return a.ms < b.ms; });

  std::unique_ptr<Project> project = NewProject();
  const OpenResult opened = OpenProject(*project, options.script);
  // Any non-zero loader code stops the run, and only in that case is the load log printed.
  if (opened.code != 0) {
    for (const std::string& line : project->log.Lines()) PrintLogLine(line, stderr);
    return opened.code;
  }
  // Columns are resolved after the open, because @names belong to the project.
  std::vector<Column> columns(options.watch.size());
  for (size_t i = 0; i < columns.size(); ++i)
    if (!ResolveColumn(*project, options.watch[i], columns[i]))
      return UsageError(kRunCommand, "--watch: no such reference " + options.watch[i]);
  // Each write is checked up front, so a bad REF or V fails before any row is printed.
  for (Event& event : options.events)
    if (!event.ref.empty())
      if (const std::string error = ReadInputWrite(*project, event.ref, event.value, event.write); !error.empty())
        return UsageError(kRunCommand, event.ref + "=" + event.value + ": " + error);

  CanTransmitter transmit;
  // Transmitted frames are printed while the cycle's logic runs, so they come before that cycle's
  // row in the table.
  if (options.tx) transmit = [](const CanFrame& frame, int bus) { std::printf("%s\n", TransmittedFrameText(frame, bus).c_str()); };
  const std::time_t start = options.time ? *options.time : std::time(nullptr);
  std::printf("clock");
  for (const std::string& ref : options.watch) std::printf("\t%s", ref.c_str());
  std::printf("\n");
  // Index into the sorted events; it carries across cycles, so each event is applied exactly once.
  size_t next = 0;
  for (uint32_t k = 0; k < options.cycles; ++k) {
    SetClock(*project, k * options.step_ms);
    // An event due between two cycles fires on the later one: with 50 ms steps, "--at 70:..."
    // fires at cycle 2 (clock 100). Events due after the last cycle's clock never fire.
    for (; next < options.events.size() && options.events[next].ms <= project->clock_ms; ++next) {
      const Event& event = options.events[next];
      if (event.ref.empty()) ReceiveCanFrame(*project, event.frame);
      else event.write.Apply();
    }
    RunCycleLogic(*project, LocalTimeAt(start, project->clock_ms), transmit);
    // The LEDs are read after the cycle's logic, so the row shows the state that cycle produced.
    const std::array<uint32_t, kLedCount> leds = LedColours(*project);
    std::printf("%u", project->clock_ms);
    for (const Column& column : columns) std::printf("\t%s", CellText(*project, column, leds).c_str());
    std::printf("\n");
  }
  // Zero, because any load failure has already returned above.
  return 0;
}

}  // namespace velk::cli

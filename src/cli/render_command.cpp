// velk render SCRIPT: opens a script, runs cycles of the emulation and writes
// the frame of one page as a PNG.
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/png_writer.h"
#include "command_support.h"
#include "commands.h"
#include "emulation/emulator.h"
#include "emulation/logic_cycle.h"
#include "emulation/frame_buffer.h"
#include "emulation/selection_mode.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk::cli {

// Exit status when the script was read but the picture could not be written.
constexpr int kWriteFailed = 74;

// Name, summary, help text and entry point of the command; RunRender reports every option error
// through UsageError with it.
const Command kRenderCommand = {
    "render", "open a script, run the emulation and write the frame of a page as a PNG",
    "usage: velk render SCRIPT [--page N] [-o OUT.png] [--cycles N] [--step-ms MS]\n"
    "                   [--set REF=V]... [--time \"YYYY-MM-DD HH:MM:SS\"] [--select I]\n"
    "                   [--grid 20|40|60]\n"
    "\n"
    "Opens SCRIPT as the program's Open does, writes the inputs given with\n"
    "--set, then runs N cycles of the emulation (default 1) on page N (1 to 10,\n"
    "default 1): logic, CAN outputs and drawing from black, as the display does.\n"
    "Cycle k runs with the clock at k x MS milliseconds (default 50). The last\n"
    "cycle's 1024 x 600 frame is written as an 8-bit RGB PNG to OUT.png (default\n"
    "page<N>.png in the working folder).\n"
    "\n"
    "  --set REF=V   REF is a name of the table of input references (ADC.1,\n"
    "                DI.2, VELK_RPM ...) or an @name of the project; V is a\n"
    "                real for an analogue input, 0 or 1 for a digital one. HI and\n"
    "                LO are constants. May be given many times; later ones win.\n"
    "  --time T      the workstation date and time at cycle 0 (default now);\n"
    "                it advances with the emulated clock\n"
    "  --select I    marks element I (0-based) of the page as the editor does\n"
    "                when it is selected\n"
    "  --grid S      draws the editor's grid of S pixels\n"
    "\n"
    "The log of the load goes to stderr. The exit status is the loader's result\n"
    "code (see 'velk check --help'), 64 for a bad option or --set, or 74 when\n"
    "OUT.png could not be written.\n",
    RunRender};

namespace {

// page is 1-based, cycles is at least 1, a grid of 0 draws no grid, and an empty select selects
// nothing. An empty out is filled in by ParseOptions.
struct RenderOptions {
  std::string script;
  int page = 1;
  std::string out;
  uint32_t cycles = 1;
  uint32_t step_ms = 50;
  std::vector<std::string> sets;
  std::optional<std::time_t> time;
  std::optional<size_t> select;
  int grid = 0;
};

// Empty when the options are good, else what is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, RenderOptions& options) {
  // A value-taking option always uses the next argument, even one that starts with '-': "--page
  // --cycles" takes "--cycles" as the page and fails ParseNumber.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--page" || arg == "-o" || arg == "--set" || arg == "--cycles" ||
                             arg == "--step-ms" || arg == "--time" || arg == "--select" || arg == "--grid";
    if (takes_value && i + 1 == args.size()) return arg + " needs a value";
    // Flags get an empty value, which their branches do not read.
    const std::string value = takes_value ? args[++i] : std::string();
    if (arg == "--page") {
      // kPageCount is the upper bound; the message spells it out as 10.
      if (!ParseNumber(value, options.page) || options.page < 1 || options.page > static_cast<int>(kPageCount))
        return "--page expects a number from 1 to 10";
    } else if (arg == "-o") {
      if (value.empty()) return "-o needs a file name";
      options.out = value;
    } else if (arg == "--set") {
      // Only the '=' is checked here. REF and V are checked by ReadInputWrite once the project is
      // open, because @names come from the project.
      if (value.find('=') == std::string::npos) return "--set expects REF=V";
      options.sets.push_back(value);
    } else if (arg == "--cycles") {
      // Zero cycles is refused because the frame written after the loop is drawn only by the
      // cycles.
      if (!ParseNumber(value, options.cycles) || options.cycles == 0) return "--cycles takes a count from 1";
    } else if (arg == "--step-ms") {
      // A step of 0 is allowed; every cycle then runs with the clock at 0.
      if (!ParseNumber(value, options.step_ms)) return "--step-ms takes milliseconds";
    } else if (arg == "--time") {
      std::time_t time = 0;
      if (!ParseTimeOption(value, time)) return "--time takes \"YYYY-MM-DD HH:MM:SS\"";
      options.time = time;
    } else if (arg == "--select") {
      size_t index = 0;
      if (!ParseNumber(value, index)) return "--select takes an element number from 0";
      options.select = index;
    } else if (arg == "--grid") {
      if (!ParseNumber(value, options.grid) || (options.grid != 20 && options.grid != 40 && options.grid != 60))
        return "--grid takes 20, 40 or 60";
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (options.script.empty()) {
      options.script = arg;
    } else {
      return "expects one SCRIPT";
    }
  }
  if (options.script.empty()) return "expects one SCRIPT";
  // The default name is relative to the working folder, e.g. --page 3 gives "page3.png".
  if (options.out.empty()) options.out = "page" + std::to_string(options.page) + ".png";
  return {};
}

// The editor's view of the page with element `select` selected, if any.
std::string ViewFor(const Project& project, const RenderOptions& options, EditorView& view) {
  // The view is reset on every call, so without --select only the page and grid are set.
  view = {.page = options.page, .grid = options.grid};
  if (!options.select) return {};
  const std::vector<Struct_gr_element>& elements = project.Page(options.page).elements;
  // An index past the page's elements is a usage error, e.g. --select 5 on a page of 5 elements.
  if (*options.select >= elements.size())
    return "--select " + std::to_string(*options.select) + ": page " + std::to_string(options.page) + " has " +
           std::to_string(elements.size()) + " elements";
  // SelectionOf derives the selection mode and group from the element itself, as the editor does
  // when that element is selected.
  const Selection selection = SelectionOf(elements[*options.select]);
  view.selection = selection.mode;
  view.element = *options.select;
  view.group = selection.group;
  return {};
}

}  // namespace

// A load with a non-zero result code still renders what loaded; that code becomes the exit status
// once the PNG is written. Only a bad --set, a bad --select or a failed write stops the command
// early.
int RunRender(const std::vector<std::string>& args) {
  RenderOptions options;
  if (const std::string error = ParseOptions(args, options); !error.empty()) return UsageError(kRenderCommand, error);

  std::unique_ptr<Project> project = NewProject();
  const OpenResult result = OpenProject(*project, options.script);
  for (const std::string& line : project->log.Lines()) PrintLogLine(line, stderr);
  // Writes are applied in command-line order before any cycle runs, so a later --set for the same
  // input overwrites an earlier one.
  for (const std::string& set : options.sets) {
    const size_t equals = set.find('=');
    InputWrite write;
    // ParseOptions has already ensured there is an '=', so equals is a real position: "ADC.1=2.5"
    // splits into "ADC.1" and "2.5".
    if (const std::string error = ReadInputWrite(*project, set.substr(0, equals), set.substr(equals + 1), write);
        !error.empty())
      return UsageError(kRenderCommand, "--set " + set + ": " + error);
    write.Apply();
  }
  EditorView view;
  if (const std::string error = ViewFor(*project, options, view); !error.empty()) return UsageError(kRenderCommand, error);

  // One frame buffer is reused for every cycle; only the last cycle's drawing ends up in the PNG.
  auto frame = std::make_unique<FrameBuffer>();
  // The start time is fixed once; each cycle's local time is this start advanced by the emulated
  // clock.
  const std::time_t start = options.time ? *options.time : std::time(nullptr);
  for (uint32_t k = 0; k < options.cycles; ++k) {
    // Cycle k runs at k times the step, e.g. cycle 3 at 50 ms runs at 150 ms.
    SetClock(*project, k * options.step_ms);
    RunEmulatorCycle(*frame, *project, view, LocalTimeAt(start, project->clock_ms), {});
  }
  std::string reason;
  if (!WriteFramePng(*frame, options.out, reason)) {
    std::fprintf(stderr, "velk render: %s\n", reason.c_str());
    return kWriteFailed;
  }
  // The loader's result code, even though a picture was written.
  return result.code;
}

}  // namespace velk::cli

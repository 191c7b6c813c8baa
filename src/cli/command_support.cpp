/*
 * Helpers shared by the command-line commands: projects whose notices go to stderr, opening a
 * script for its logic text, parsing the --bus and --time options, reading an input write named on
 * the command line and turning emulated milliseconds into local time. Each helper stands alone
 * apart from OpenScriptForText, which makes its project with NewProject.
 */
#include "command_support.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/project.h"
#include "script/open_project.h"
#include "script/numbers.h"
#include "script/references.h"

namespace velk::cli {
namespace {

class StderrNotifier : public Notifier {
 public:
  void Inform(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
};

// One static instance serves every project NewProject makes, and it outlives them all.
StderrNotifier stderr_notifier;

}  // namespace

std::unique_ptr<Project> NewProject() {
  auto project = std::make_unique<Project>();
  project->notifier = &stderr_notifier;
  return project;
}

bool ParseBusOption(const std::string& text, size_t& bus) {
  if (text != "1" && text != "2") return false;
  bus = text == "1" ? 0 : 1;
  return true;
}

std::unique_ptr<Project> OpenScriptForText(const std::string& script, OpenResult* opened) {
  std::error_code error;
  // The error_code keeps is_regular_file from throwing; a missing path, a directory and a file
  // that cannot be opened all give nullptr.
  if (!std::filesystem::is_regular_file(script, error) || !std::ifstream(script, std::ios::binary)) {
    std::fprintf(stderr, "%s: нет файла\n", script.c_str());
    return nullptr;
  }
  std::unique_ptr<Project> project = NewProject();
  const OpenResult result = OpenProject(*project, script);
  // The project is returned whatever OpenProject's verdict, since the commands work on the text
  // regardless.
  if (opened) *opened = result;
  return project;
}

void InputWrite::Apply() const {
  // Any nonzero number is stored as 1 in a digital slot; ReadInputWrite sets only one of the two
  // pointers.
  if (flag) *flag = number != 0 ? 1 : 0;
  if (value) *value = number;
}

std::string ReadInputWrite(Project& project, const std::string& ref, const std::string& text, InputWrite& write) {
  write = {};
  const Link digital = ResolveDigital(project, ref);
  if (digital == kLinkHi || digital == kLinkLo) return ref + " is a constant";
  // The assignment keeps the digital slot when ResolveDigital finds one; only when it is null is
  // the reference tried as an analogue input.
  if ((write.flag = project.Digital(digital))) {
    if (text != "0" && text != "1") return ref + " takes 0 or 1";
    write.number = text == "1" ? 1 : 0;
    return {};
  }
  write.value = project.Analogue(ResolveAnalogue(project, ref));
  if (!write.value) return "no input is called " + ref;
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be consumed, so "1.5x" or an empty string is refused, as are a leading '+'
  // or space, which from_chars does not accept.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return ref + " takes a real";
  write.number = NarrowToReal(number);
  return {};
}

bool ParseTimeOption(const std::string& text, std::time_t& time) {
  std::tm local{};
  char end = 0;
  // The trailing %c makes any character after the seconds give 7 conversions, so extra text is
  // refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &end) != 6)
    return false;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // struct tm counts years from 1900 and months from 0; tm_isdst -1 lets mktime decide daylight
  // saving.
  local.tm_isdst = -1;
  time = std::mktime(&local);
  return time != static_cast<std::time_t>(-1);
}

std::tm LocalTimeAt(std::time_t start, uint32_t clock_ms) {
  // Integer division drops the milliseconds: 2999 ms adds 2 seconds.
  const std::time_t now = start + static_cast<std::time_t>(clock_ms / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace velk::cli

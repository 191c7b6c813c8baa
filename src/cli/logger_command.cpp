// velk logger SCRIPT: the logger block as the logger window's Ok writes it,
// and the window's RAM label.
#include <iostream>

#include "command_support.h"
#include "commands.h"
#include "logger/logger_memory.h"
#include "logger/logger_text.h"
#include "model/project.h"

namespace velk::cli {

// Name, summary, help text and entry point of the command; RunLogger passes it to UsageError.
const Command kLoggerCommand = {
    "logger", "print the logger block as the logger window's Ok writes it",
    "usage: velk logger SCRIPT\n"
    "\n"
    "Opens SCRIPT, reads its LOGGER_SETUP and LOGGER_ITEM lines out of the logic\n"
    "text as the logger window does, and prints the block its Ok writes back:\n"
    "the LOGGER_SETUP line (naming HI while the logger has no enable input),\n"
    "then every item with its automatic data type. The last line is the\n"
    "window's \"RAM size: ...mb\" label. Logger lines the window leaves in the\n"
    "text (past 200 items, statements over 399 characters, or items it cannot\n"
    "read) are named on stderr, as the window tells them.\n"
    "The exit status is 0, or 1 when SCRIPT cannot be read.\n",
    RunLogger};

// Takes exactly one argument, and that argument must not look like an option.
int RunLogger(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
    return UsageError(kLoggerCommand, "expects exactly one SCRIPT");
  const std::unique_ptr<Project> project = OpenScriptForText(args[0]);
  // A null project means the script could not be read; the exit status is then 1.
  if (!project) return 1;
  LoggerList list = ReadLoggerText(*project, project->logic_text);
  // Assigns each item its automatic data type and returns the logging rate in bytes per second,
  // which later becomes the RAM label.
  const uint32_t bytes_per_second = ChooseLoggerDataTypes(list);
  if (const std::string refusal = LoggerRefusalText(list); !refusal.empty()) std::cerr << refusal << '\n';
  // The write-back goes into a copy, so project->logic_text stays as it was read.
  std::vector<std::string> written = project->logic_text;
  const size_t at = WriteBackLogger(*project, written, list);
  for (size_t i = at; i <= at + list.items.size(); ++i) std::cout << written[i] << '\n';
  std::cout << RamSizeLabel(bytes_per_second) << '\n';
  return 0;
}

}  // namespace velk::cli

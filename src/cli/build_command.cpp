// velk build SCRIPT: opens a script and runs the logic editor's Build on its
// logic text.
#include <cstdio>
#include <memory>

#include "command_support.h"
#include "commands.h"
#include "emulation/build.h"
#include "model/project.h"
#include "script/open_project.h"

namespace velk::cli {

const Command kBuildCommand = {
    "build", "open a script and run Build on its logic text",
    "usage: velk build SCRIPT\n"
    "\n"
    "Opens SCRIPT as the program's Open does, then runs the logic editor's Build\n"
    "on the logic text (the lines after the first line holding \"GREND;\") and\n"
    "prints its verdict: \"Logic:Ok\", \"Logic:ERR\", or \"Logic:ERR = \" and the\n"
    "reason. For a rejected line, prints SCRIPT:LINE: and the verdict to stderr.\n"
    "The exit status is 0 for \"Logic:Ok\", else 1 (also when SCRIPT cannot be\n"
    "read: \"SCRIPT: нет файла\" on stderr).\n",
    RunBuild};

int RunBuild(const std::vector<std::string>& args) {
  // Only a single non-empty argument that does not start with '-' is taken as SCRIPT; anything
  // else, an option included, is a usage error.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
    return UsageError(kBuildCommand, "expects exactly one SCRIPT");
  const std::string& script = args[0];
  OpenResult opened;
  std::unique_ptr<Project> project = OpenScriptForText(script, &opened);
  // Only an unreadable file stops here, its message already printed; a script whose load reported
  // faults still goes to Build.
  if (!project) return 1;
  const BuildResult result = Build(*project);
  std::printf("%s\n", result.status.c_str());
  if (result.marked_line >= 0 && opened.has_grend)
    std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), opened.grend_line + 2 + result.marked_line,
                 result.status.c_str());
  else if (!result.ok)
    std::fprintf(stderr, "%s: %s\n", script.c_str(), result.status.c_str());
  // The exit status follows result.ok alone, not whether a line was marked.
  return result.ok ? 0 : 1;
}

}  // namespace velk::cli

// velk package SCRIPT [-o NAME]: opens a script and writes its device package
// into the project folder.
#include <cstdio>
#include <memory>

#include "command_support.h"
#include "commands.h"
#include "model/project.h"
#include "package/package_writer.h"
#include "script/open_project.h"

namespace velk::cli {

// Name, summary, help text and entry point of the command; RunPackage passes it to UsageError.
const Command kPackageCommand = {
    "package", "open a script and write its device package",
    "usage: velk package SCRIPT [-o NAME]\n"
    "\n"
    "Opens SCRIPT as the program's Open does, then writes the device package\n"
    "into the project folder (the script's folder) as NAME, by default the\n"
    "script's name with \".velk\" for its extension. The package carries\n"
    "logo.png, SCRIPT as it is on disk under the name scr.txt (the name the\n"
    "device reads, whatever SCRIPT is called), then every image and font file\n"
    "the script loaded, in load order. The log of the load goes to stderr.\n"
    "Nothing is written when the script does not load, a listed file lies\n"
    "outside the project folder or did not load as the picture or font its\n"
    "line declares, or a file is missing, empty or over the bounds (100 files,\n"
    "names of 131 characters, 16 MiB); the reason goes to stderr. The exit\n"
    "status is 0 when the package was written, else 1.\n",
    RunPackage};

// The first non-option argument is SCRIPT and a second one is an error. -o takes the next argument
// whatever it is, so "-o -x" names the package "-x".
int RunPackage(const std::vector<std::string>& args) {
  std::string script;
  std::string name;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      // Both a missing name and an empty name after -o are refused here.
      if (i + 1 == args.size() || args[i + 1].empty()) return UsageError(kPackageCommand, "-o needs a file name");
      name = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      return UsageError(kPackageCommand, "unknown option " + args[i]);
    } else if (script.empty()) {
      script = args[i];
    } else {
      return UsageError(kPackageCommand, "expects one SCRIPT");
    }
  }
  if (script.empty()) return UsageError(kPackageCommand, "expects one SCRIPT");
  // The package always goes into the project folder.
  if (name.find('/') != std::string::npos || name == "." || name == "..")
    return UsageError(kPackageCommand, "NAME is a file name in the project folder, without a folder");
  // The folder check above applies only to a name given with -o; a name from PackageNameFor is
  // used without that check. For example, "sub/a.velk" is refused before this line is reached.
  if (name.empty()) name = PackageNameFor(script);

  std::unique_ptr<Project> project = NewProject();
  // The load log is printed before the result is checked, so it reaches stderr whether or not the
  // load succeeded.
  const OpenResult result = OpenProject(*project, script);
  for (const std::string& line : project->log.Lines()) PrintLogLine(line, stderr);
  // A load that stopped early has not listed the files after its failing
  // line; such a package would lack them.
  if (result.code != kLoadOk) {
    // The loader's own result code is shown on stderr, but the exit status is always 1, as the
    // help text states.
    std::fprintf(stderr, "velk package: %s did not load (result code %d); no package written\n", script.c_str(),
                 result.code);
    return 1;
  }
  std::string error;
  // PackageSourceOf collects the script and the files the project loaded. WritePackage refuses a
  // package outside the bounds and fills error, and the reason then goes to stderr.
  if (WritePackage(PackageSourceOf(*project, script), name, error)) return 0;
  std::fprintf(stderr, "velk package: %s\n", error.c_str());
  return 1;
}

}  // namespace velk::cli

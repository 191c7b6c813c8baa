/*
 * Turns the program's arguments into a CommandLine that tells the caller what to print, whether to
 * end and which script to open. ReadCommandLine is the entry point, and UsageError and Absolute
 * are its helpers.
 */
#include "command_line.h"

#include <QDir>

namespace velk {
namespace {

constexpr int kUsageError = 64;

const char* const kUsage =
    "usage: velk7 [SCRIPT]\n"
    "\n"
    "The Velk7 editor and emulator: opens SCRIPT (a project's script, such as scr.txt)\n"
    "at start-up, or starts with no project.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the program's version and end\n";

// Keeps any script already read, puts the reason above the usage text for stderr, and sets the
// status so that the caller ends without a window.
CommandLine UsageError(CommandLine& line, const QString& reason) {
  line.err = "velk7: " + reason + "\n" + kUsage;
  line.exit_status = kUsageError;
  return line;
}

QString Absolute(const QString& name, const QString& working_folder) {
  return QDir::cleanPath(QDir(working_folder).absoluteFilePath(name));
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments, const QString& working_folder, bool before_qt) {
  CommandLine line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // "--" ends option parsing. After Qt, at most one argument may follow it, and that argument is
    // the script even if it starts with '-'. Before Qt, whatever follows is not judged.
    if (argument == "--") {
      // `i + 2 < size` means two or more names follow: for ["--", "a", "b"], i = 0 and 2 < 3, so
      // it is an error.
      if (!before_qt && i + 2 < arguments.size()) return UsageError(line, "one script at a time");
      if (!before_qt && i + 1 < arguments.size()) line.script = Absolute(arguments[i + 1], working_folder);
      return line;
    }
    if (argument == "--help" || argument == "--version") {
      line.out = argument == "--help" ? kUsage : "velk7 0.58b\n";
      line.exit_status = 0;
      return line;
    }
    // Before Qt has read its own options ("-platform NAME" ...) only ours are known.
    const bool ours = argument.startsWith("--");
    // Short options and script names are left until after Qt has removed its own.
    if (before_qt && !ours) continue;
    // A lone "-" is taken as a script name, not an option.
    if (argument.startsWith('-') && argument != "-") return UsageError(line, "unknown option " + argument);
    if (!line.script.isEmpty()) return UsageError(line, "one script at a time");
    line.script = Absolute(argument, working_folder);
  }
  return line;
}

}  // namespace velk

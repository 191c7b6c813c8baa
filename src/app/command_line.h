#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velk {

// What `velk7` is asked for on its command line.
struct CommandLine {
  std::optional<int> exit_status;  // set when the program answers and ends without a window
  QString out;                     // for stdout (--help, --version)
  QString err;                     // for stderr (a usage error)
  QString script;                  // the script to open at start-up, absolute; empty for none
};

// Reads the arguments after the program's name: --help and --version are
// answered on stdout, an unknown option or a second script is a usage error
// (status 64), a script name is made absolute against `working_folder` so
// that the caption and the project folder are the file's real place.
// `before_qt` reads the command line as given, before Qt has taken its own
// options: then only the long options are judged, so that a mistyped one is
// answered without a display.
CommandLine ReadCommandLine(const QStringList& arguments, const QString& working_folder, bool before_qt = false);

}  // namespace velk

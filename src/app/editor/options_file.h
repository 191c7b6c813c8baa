#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

namespace velk {

// What Options.ini keeps between runs.
struct Placement {
  int top = 100;
  int left = 100;
};

struct Options {
  bool maximized = false;
  QRect main{0, 0, 1311, 752};  // left, top, width, height
  int scale = 10;
  bool dragging_with_shift = false;
  Placement can_list;
  Placement logic_edit;
  std::array<bool, 5> debug_di{true, true, true, true, true};
  QRect image_lib{100, 100, 680, 675};
  QStringList recent;  // Recent Projects, the last opened first
};

// Reads the file; every key that is missing keeps its default.
Options ReadOptions(const QString& path);

// The file's text: every key in the program's order, FormMain placement,
// Scale, FormCANList, FormLogicEdit, FormDebugADC, DraggingWithShift (which
// lives in FormMain), FormImageLib, then RecentProjects (File1 ... File8, each
// path in double quotes with its backslashes and quotes escaped, as QSettings
// reads them back). For a maximised window `main` is the last normal
// placement, so the file keeps it.
std::string OptionsText(const Options& options);

// Replaces the file with OptionsText, whole or not at all; false when it
// could not be written.
bool WriteOptions(const QString& path, const Options& options);

// Options.ini beside the executable, or in the user's configuration folder
// when the executable's folder cannot be written.
QString OptionsPath();

}  // namespace velk

#pragma once

#include <QRect>
#include <QString>
#include <array>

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
};

// Reads the file; every key that is missing keeps its default.
Options ReadOptions(const QString& path);

// Writes every key in the program's order: FormMain placement (only
// Maximized when maximised, so the last normal placement stays), Scale,
// FormCANList, FormLogicEdit, FormDebugADC, DraggingWithShift, FormImageLib.
void WriteOptions(const QString& path, const Options& options);

// Options.ini beside the executable, or in the user's configuration folder
// when the executable's folder cannot be written.
QString OptionsPath();

}  // namespace velk

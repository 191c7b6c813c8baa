#pragma once

#include <QString>

namespace velk {
class TForm1;
}

namespace velk::guide {

class ScreenShots;

// What every scene works on: the program's main window, the folder of the
// demo's copy it has open, and where the pictures go.
struct Stage {
  TForm1& window;
  QString demo;  // the copy's folder: scr.txt, engine.dbc, drive.log
  ScreenShots& shots;
};

// Runs the user guide's scenes in the guide's order, each driving the
// windows as a user does and taking its pictures; the number that failed,
// each named on stderr.
int RunGuideScenes(Stage& stage);

}  // namespace velk::guide

#pragma once

#include <QDir>
#include <QString>

namespace velk::guide {

// The folder the guide's pictures go to: each one the whole screen as the
// window system shows it, written as NAME.png.
class ScreenShots {
 public:
  explicit ScreenShots(QDir folder) : folder_(std::move(folder)) {}

  // Waits until every shown window is on the screen and painted, then grabs
  // the screen; false (and the reason on stderr) for a picture of one colour
  // only, which means nothing came up, or one that cannot be written.
  bool Take(const QString& name);

 private:
  QDir folder_;
};

}  // namespace velk::guide

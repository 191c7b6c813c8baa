#pragma once

#include <QString>
#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace velk::guide {

// Runs the event loop until `done` holds; false when `ms` passed first.
bool WaitFor(const std::function<bool()>& done, int ms = 5000);

// The entry `text` of the menu bar's menu `menu` (or of the bar itself when
// `menu` is empty), its '&' ignored; null when there is none.
QAction* MenuEntry(const QMenuBar& bar, const QString& menu, const QString& text);

// `open` starts a modal window (its exec() returns only once it closed);
// `inside` runs while that window is up, then the window is closed with
// Cancel's result if `inside` left it open. False (and why on stderr) when
// no new modal window came up, it is not titled `title`, or `inside`
// failed. Nested calls take the window above the one that was up when they
// were made.
bool WithModal(const std::function<void()>& open, const QString& title,
               const std::function<bool(QWidget&)>& inside);

}  // namespace velk::guide

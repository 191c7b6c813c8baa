/*
 * Drives Qt windows from code. WaitFor spins the event loop through QTest, MenuEntry finds an
 * action by its visible text, and WithModal opens a modal window, runs a step in it and closes it.
 * A modal exec() blocks its caller, so WithModal queues a zero-delay timer before opening; only
 * that timer can act inside the modal window's loop.
 */
#include "window_driving.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace velk::guide {

bool WaitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

QAction* MenuEntry(const QMenuBar& bar, const QString& menu, const QString& text) {
  // Mnemonic '&' markers are dropped, and the first match wins.
  const auto plain = [](const QAction* action) { return action->text().remove('&'); };
  for (QAction* action : bar.actions()) {
    if (menu.isEmpty()) {
      if (plain(action) == text) return action;
      continue;
    }
    // A top-level action without a menu can never match a named menu.
    if (plain(action) != menu || !action->menu()) continue;
    for (QAction* entry : action->menu()->actions())
      if (plain(entry) == text) return entry;
  }
  return nullptr;
}

bool WithModal(const std::function<void()>& open, const QString& title,
               const std::function<bool(QWidget&)>& inside) {
  QWidget* const below = QApplication::activeModalWidget();
  bool came_up = false;
  bool succeeded = false;
  bool ran = false;
  // Queued before `open`, so it runs inside the modal window's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* modal = nullptr;
    // Skipping `below` makes nested calls wait for a new window, not the one already up.
    came_up = WaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr && modal != below; });
    if (!came_up) std::fprintf(stderr, "guide_shots: \"%s\" did not come up\n", qPrintable(title));
    if (came_up) {
      QPointer<QWidget> window = modal;
      const bool expected = modal->windowTitle() == title;
      if (!expected)
        std::fprintf(stderr, "guide_shots: \"%s\" came up in place of \"%s\"\n", qPrintable(modal->windowTitle()),
                     qPrintable(title));
      succeeded = expected && inside(*modal);
      // The QPointer turns null if `inside` deleted the window.
      if (window && window->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->reject();
        else window->close();
      }
    }
    ran = true;
  });
  open();
  // When `open` showed nothing, the queued step has still to give up.
  WaitFor([&] { return ran; }, 10000);
  return came_up && succeeded;
}

}  // namespace velk::guide

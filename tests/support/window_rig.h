#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "editor/main_window.h"

namespace velk::test {

// A folder of its own for a main-window test: its Options.ini and the
// scripts the test writes, each under a name of its own.
class ScriptFolder {
 public:
  bool valid() const { return dir_.isValid(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  QString Options() const { return FilePath("Options.ini"); }
  QString Write(const QByteArray& text) {
    const QString path = FilePath(QString("scr%1.txt").arg(++scripts_));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }

 private:
  QTemporaryDir dir_;
  int scripts_ = 0;
};

// The main window shown and active, as a user has it, with `script` open and
// its first frame shown.
inline bool StartWindow(TForm1& window, const QString& script) {
  window.resize(1311, 752);
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  window.OpenScript(script);
  return QTest::qWaitFor([&] { return window.cycles_shown() > 0; }, 5000);
}

// Runs `answer` on the first modal window that comes up after this call, from
// the event loop: a test never waits in a modal loop of its own. A dialog the
// answer left open is rejected after ten seconds, so a failing test ends.
inline void WhenModal(std::function<void(QWidget&)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* modal = nullptr;
    if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 10000)) return;
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
    answer(*modal);
    QTimer::singleShot(10000, [dialog] {
      if (dialog && dialog->isVisible()) dialog->reject();
    });
  });
}

}  // namespace velk::test

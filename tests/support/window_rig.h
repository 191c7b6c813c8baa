#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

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

}  // namespace velk::test

// A program of the crash-recovery test: the main window of the program opens
// SCRIPT, moves the first element of page 1 to X = 321 through the editor's
// document, as the property panel does, and runs on, writing the recovery
// file every 100 ms, until the test kills it.
//   velk_recovery_crash_helper OPTIONS.ini SCRIPT
#include <QApplication>
#include <chrono>

#include "editing/property_edits.h"
#include "editor/edit_document.h"
#include "editor/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3) return 64;
  velk::TForm1 window(args[1]);
  window.SetRecoveryInterval(std::chrono::milliseconds(100));
  window.OpenScript(args[2]);
  window.document().SelectRow(0);
  window.document().TypePosition(velk::Axis::kX, 321);
  return app.exec();
}

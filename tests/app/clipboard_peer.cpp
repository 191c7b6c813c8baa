// One side of a copy between two processes of the program, for
// clipboard_transfer_test.cpp: the real main window opens a script, selects a
// row and runs its Copy or its Paste on the system clipboard.
//
//   velk_clipboard_peer copy SCRIPT PAGE ROW
//     copies, says "copied" on stdout once it owns the clipboard, and keeps
//     serving the clipboard until its stdin ends (at most a minute);
//   velk_clipboard_peer paste SCRIPT PAGE ROW
//     pastes (a group under the proposed name) and prints the script the
//     project would save, one line each.
//
// A message box is no answer a test can wait for: its text goes to stderr
// and the peer ends with status 2.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/edit_document.h"
#include "editor/main_window.h"
#include "editor/tf_group.h"
#include "model/project.h"
#include "script/writer.h"

namespace {

constexpr int kMostSeconds = 60;

// Answers the group window with the name it proposes; a message box ends the peer.
void AnswerDialogs(QApplication& app) {
  auto* timer = new QTimer(&app);
  QObject::connect(timer, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* group = qobject_cast<velk::TfGroup*>(modal)) group->accept();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      std::fprintf(stderr, "message box: %s\n", box->text().toUtf8().constData());
      std::_Exit(2);
    }
  });
  timer->start(10);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5 || (args[1] != "copy" && args[1] != "paste")) {
    std::fprintf(stderr, "usage: velk_clipboard_peer copy|paste SCRIPT PAGE ROW\n");
    return 64;
  }
  QTemporaryDir options;
  velk::TForm1 window(options.filePath("Options.ini"));
  window.OpenScript(args[2]);
  window.SelectPage(args[3].toInt());
  window.document().SelectRow(args[4].toInt());
  AnswerDialogs(app);
  QTimer::singleShot(kMostSeconds * 1000, &app, [] { std::_Exit(3); });

  if (args[1] == "paste") {
    QTimer::singleShot(0, &app, [&] {
      window.PasteCommand();
      std::vector<std::string> lines;
      {
        std::lock_guard lock(window.model());
        velk::WriteScript(window.project(), lines);
      }
      for (const std::string& line : lines) std::printf("%s\n", line.c_str());
      app.quit();
    });
    return app.exec();
  }

  QTimer::singleShot(0, &app, [&] {
    window.CopyCommand();
    // The clipboard is this process's once the copy's block was handed over.
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
      std::fprintf(stderr, "the copy did not reach the clipboard\n");
      std::_Exit(1);
    }
    std::printf("copied\n");
    std::fflush(stdout);
  });
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) <= 0) app.quit();
  });
  return app.exec();
}

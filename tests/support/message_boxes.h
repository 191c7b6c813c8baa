#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velk::test {

// Answers every message box that comes up while it lives, from the event
// loop, and keeps their texts: a test never waits on a modal loop of its own.
class Boxes {
 public:
  explicit Boxes(QMessageBox::StandardButton answer = QMessageBox::Ok) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      told << box->text();
      // Clicked, as the user would: the box reports the button it was closed with.
      if (QAbstractButton* button = box->button(answer)) button->click();
      else box->reject();
    });
    timer_.start();
  }
  QStringList told;

 private:
  QTimer timer_;
};

// Runs `run` while each message box that opens is answered with `answers` in
// turn; the boxes' texts go to `asked`.
inline void Answering(const QList<QMessageBox::StandardButton>& answers, QStringList& asked,
                      const std::function<void()>& run) {
  QTimer timer;
  timer.setInterval(20);
  qsizetype answered = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || answered >= answers.size()) return;
    asked << box->text();
    box->button(answers.at(answered++))->click();
  });
  timer.start();
  run();
}

}  // namespace velk::test

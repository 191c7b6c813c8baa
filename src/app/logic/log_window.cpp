#include "logic/log_window.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QVBoxLayout>

#include "model/log.h"

namespace velk {

TfLog::TfLog(Log& log, QWidget* parent) : QWidget(parent, Qt::Tool), log_(log), text_(new QPlainTextEdit(this)) {
  setObjectName("TfLog");
  setWindowTitle("Log");
  resize(600, 400);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  for (const std::string& line : log_.Lines()) AppendLine(QString::fromStdString(line));
  // Lines may come from the render thread too: they reach the box through the event loop.
  log_.SetObserver([this](const std::string& line) {
    QMetaObject::invokeMethod(this, [this, text = QString::fromStdString(line)] { AppendLine(text); },
                              Qt::QueuedConnection);
  });
}

TfLog::~TfLog() { log_.SetObserver({}); }

void TfLog::AppendLine(const QString& line) {
  // "Logic Ok \n" and its kind end in a line feed of their own.
  text_->appendPlainText(line.endsWith('\n') ? line.chopped(1) : line);
}

void TfLog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace velk

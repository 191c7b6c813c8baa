#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace velk {

class Log;

// TfLog, "Log": the project log's lines as they are appended, from any thread.
class TfLog : public QWidget {
  Q_OBJECT

 public:
  explicit TfLog(Log& log, QWidget* parent = nullptr);
  ~TfLog() override;

  QString Text() const { return text_->toPlainText(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AppendLine(const QString& line);

  Log& log_;
  QPlainTextEdit* text_;
};

}  // namespace velk

#pragma once

#include <QWidget>

#include "model/notifier.h"

namespace velk {

// The core's message boxes as information boxes over the main window.
class AppNotifier : public Notifier {
 public:
  explicit AppNotifier(QWidget* parent) : parent_(parent) {}
  void Inform(std::string_view text) override;

 private:
  QWidget* parent_;
};

}  // namespace velk

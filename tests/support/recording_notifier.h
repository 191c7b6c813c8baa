#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/notifier.h"

namespace velk::test {

// Keeps every message box's text, in order.
class RecordingNotifier : public Notifier {
 public:
  void Inform(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

}  // namespace velk::test

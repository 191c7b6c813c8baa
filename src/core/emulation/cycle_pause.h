#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "emulation/emulator.h"

namespace velk {

// The pause of the render thread between two cycles. The editing side wakes
// it after each change of the model, so that the change is drawn in the next
// cycle instead of after the rest of the pause.
class CyclePause {
 public:
  // Ends the pause under way. Without one, the next pause ends at once: the
  // cycle running now may have read the model before the change.
  void Wake();

  // Waits `ms` milliseconds or until woken, whichever comes first.
  PauseResult Pause(uint32_t ms);

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
};

}  // namespace velk

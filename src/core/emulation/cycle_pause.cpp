/*
 * Implements the render thread's interruptible pause with a condition variable and a flag, so a
 * Wake that comes before Pause is not lost.
 */
#include "emulation/cycle_pause.h"

#include <chrono>

namespace velk {

void CyclePause::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

PauseResult CyclePause::Pause(uint32_t ms) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  wake_.wait_until(lock, start + std::chrono::milliseconds(ms), [this] { return woken_; });
  // Returns the measured time rather than ms, because a wake can end the wait early.
  const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  const bool woken = woken_;
  woken_ = false;
  return {static_cast<uint32_t>(slept.count()), woken};
}

}  // namespace velk

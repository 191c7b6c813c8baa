#include "emulation/cycle_pause.h"

#include <gtest/gtest.h>

#include <thread>

namespace velk {
namespace {

// A pause far longer than any test may take: only a wake ends it in time.
constexpr uint32_t kLong = 600'000;

TEST(CyclePause, AWakeBeforeThePauseEndsTheNextPauseOnly) {
  CyclePause pause;
  pause.Wake();
  const PauseResult woken = pause.Pause(kLong);
  EXPECT_TRUE(woken.woken);
  EXPECT_LT(woken.slept_ms, kLong);
  const PauseResult next = pause.Pause(20);
  EXPECT_FALSE(next.woken);
  EXPECT_GE(next.slept_ms, 20u);  // a pause nobody cut short lasts its time
}

TEST(CyclePause, AWakeFromTheEditingThreadEndsThePause) {
  CyclePause pause;
  std::thread editor([&pause] { pause.Wake(); });
  const PauseResult result = pause.Pause(kLong);
  editor.join();
  EXPECT_TRUE(result.woken);
  EXPECT_LT(result.slept_ms, kLong);
}

}  // namespace
}  // namespace velk

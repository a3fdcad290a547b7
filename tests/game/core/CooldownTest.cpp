// Cooldowns read against the game clock.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/Cooldown.h"

namespace lv {
namespace {

class CooldownTest : public ::testing::Test {
 protected:
  Engine engine;
  void Advance(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest count, as a product just under a whole
    // number would otherwise lose a tick: 4.9 s gives 49.5, hence 49 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Tick(0.1f);
  }
};

TEST_F(CooldownTest, NewCooldownCountsFromGameTimeZero) {
  Cooldown c(5, 3);  // the initial time has no effect
  EXPECT_EQ(c.ResetTime_(), 0);
  Advance(4.9f);
  EXPECT_FALSE(c._Finished());
  // The fiftieth tick reaches the length of 5, counted from time zero because Reset was not
  // called.
  Advance(0.1f);
  EXPECT_TRUE(c._Finished());
}

TEST_F(CooldownTest, FinishMakesItDoneAtOnceWithElapsedEqualToTheLength) {
  Advance(1);
  Cooldown c(2);
  c.Reset();
  EXPECT_FALSE(c._Finished());
  c.Finish();
  EXPECT_TRUE(c._Finished());
  EXPECT_NEAR(c.GetElapsedTime(), 2, 1e-5f);
  EXPECT_NEAR(c.GetTimeLeft(), 0, 1e-5f);
}

TEST_F(CooldownTest, ResetRestartsAndTimeLeftTurnsNegative) {
  Cooldown c(1);
  Advance(2);
  c.Reset();
  EXPECT_FLOAT_EQ(c.GetTimeLeft(), 1);
  // The time left is not held at zero: 1 - 1.5 gives -0.5.
  Advance(1.5f);
  EXPECT_NEAR(c.GetTimeLeft(), -0.5f, 1e-4f);
  // Reset with an argument replaces the length as well as restarting the count.
  c.Reset(3);
  EXPECT_EQ(c.TargetElapsedTime(), 3);
  EXPECT_NEAR(c.GetTimeLeft(), 3, 1e-5f);
}

TEST_F(CooldownTest, FrozenTimeHoldsTheCooldown) {
  Cooldown c(1);
  c.Reset();
  engine.GetTime().SetTimeScale(0);
  Advance(5);
  EXPECT_FALSE(c._Finished());
  ICooldown& i = c;
  // Resetting through the interface must reach the same cooldown.
  i.Reset();
  EXPECT_FLOAT_EQ(c.GetElapsedTime(), 0);
}

}  // namespace
}  // namespace lv

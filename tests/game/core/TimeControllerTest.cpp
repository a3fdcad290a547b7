// Time-scale control: gradual changes paced in real time, freezes that always restore 1.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/TimeController.h"

namespace lv {
namespace {

// Drives time-scale changes with a manual clock and reads the scale back after a known number of
// frames. Changes and freezes run as routines on the Host component, so they advance only when the
// engine ticks and end with that component's object. Each tick is 0.1 s of real time, which makes
// Run(5) half a second.
class Host : public Component {};

class TimeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.Tick(0.1f); }  // a frame has passed, as in a running game
  float Scale() const { return engine.GetTime().TimeScale(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.1f);
  }
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  Host& host = engine.CreateObject("Host").AddComponent<Host>();
};

TEST_F(TimeControllerTest, GradualChangeIsLinearInRealTimeAndEndsExactly) {
  int completions = 0;
  TimeController::ChangeTimeScale(host, 0.2f, 1, [&] { ++completions; });
  Run(5);
  // Half of the second has passed: 1 - 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(Scale(), 0.6f, 1e-4f);
  Run(5);
  // Compared exactly, so the last step must set the target itself and not a sum of small steps.
  EXPECT_EQ(Scale(), 0.2f);
  EXPECT_EQ(completions, 1);
  Run(5);
  EXPECT_EQ(Scale(), 0.2f) << "the scale is not restored afterwards";
  EXPECT_EQ(completions, 1);
}

TEST_F(TimeControllerTest, ASecondChangeOnTheSameComponentReplacesTheFirst) {
  int first = 0, second = 0;
  TimeController::ChangeTimeScale(host, 0, 1, [&] { ++first; });
  Run(5);
  const float reached = Scale();
  EXPECT_NEAR(reached, 0.5f, 1e-4f);
  TimeController::ChangeTimeScale(host, 1, 1, [&] { ++second; });
  EXPECT_FLOAT_EQ(Scale(), reached) << "the second starts from where the first stopped";
  // Two seconds outlast both changes, so the first callback would have fired by now if its routine
  // were still alive.
  Run(20);
  EXPECT_EQ(Scale(), 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(TimeControllerTest, ZeroDurationSetsTheTargetAtOnce) {
  int completions = 0;
  TimeController::ChangeTimeScale(host, 0.3f, 0, [&] { ++completions; });
  EXPECT_EQ(Scale(), 0.3f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TimeControllerTest, OvershootingEasingIsClampedToTheTarget) {
  // Rises to 1.5 at the middle and back to 1 at the end.
  auto overshoot = [](float x) { return 1.0f + 0.5f * (1.0f - (2 * x - 1) * (2 * x - 1)) - (x < 0.5f ? 1 - 2 * x : 0); };
  TimeController::ChangeTimeScale(host, 0.5f, overshoot, 1);
  Run(5);  // the middle
  // The easing gives 1.5 here, which unclamped would be 1 - 0.5 * 1.5 = 0.25, below the target of
  // 0.5.
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(TimeControllerTest, FrameFreezeHoldsForThatManyFramesThenRestoresOne) {
  // The integer 3 selects the freeze counted in frames; a float, as in the next test, counts
  // seconds.
  host.StartRoutine(TimeController::TimeFreezeProcess(0.0f, 3));
  for (int i = 0; i < 3; ++i) {
    engine.Tick(0.1f);
    EXPECT_EQ(engine.GetTime().DeltaTime(), 0) << "frame " << i;
  }
  // The scale is already back after the third tick, but that frame's delta was still 0; the next
  // frame is the first to move.
  EXPECT_EQ(Scale(), 1);
  engine.Tick(0.1f);
  EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.1f);
}

TEST_F(TimeControllerTest, RealTimeFreezeRestoresOneNotThePreviousScale) {
  engine.GetTime().SetTimeScale(0.3f);
  host.StartRoutine(TimeController::TimeFreezeProcess(0.1f, 0.5f));
  // No tick has run yet, so the routine must apply the scale as soon as it is started.
  EXPECT_FLOAT_EQ(Scale(), 0.1f);
  Run(5);
  EXPECT_EQ(Scale(), 1);
  engine.GetTime().SetTimeScale(0.5f);
  TimeController::ResetTimeScale();
  EXPECT_EQ(Scale(), 1);
}

TEST_F(TimeControllerTest, ChangeDiesWithItsObjectLeavingTheLastScale) {
  TimeController::ChangeTimeScale(host, 0, 1);
  Run(5);
  // Ends the routine about halfway. Nothing restores the scale, so it stays until someone sets or
  // resets it.
  host.Owner().SetActive(false);
  const float left = Scale();
  Run(10);
  EXPECT_EQ(Scale(), left);
}

}  // namespace
}  // namespace lv

// The on-screen clock: its text and its following of the level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/level/LevelManager.h"
#include "game/level/TimeCounter.h"

namespace lv {
namespace {

// Checks the clock's text for given times and how it runs by itself or along with a level. Tests
// set a time with StartTimer or advance the engine with Run, then read the seconds, the text or
// the label. Settings that matter on enabling are made while the object is inactive, because the
// clock shows its default time and subscribes to the level when it is enabled.
class TimeCounterTest : public ::testing::Test {
 protected:
  Engine engine;
  // The initialisers of object and label use the members above them, so the order of these three
  // declarations must stay.
  SceneObject& object = engine.CreateObject("Clock");
  TextLabel& label = object.AddComponent<TextLabel>();
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest tick, so a product just under a whole
    // number does not lose one. Run(2) gives 20 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Tick(0.1f);
  }
};

TEST_F(TimeCounterTest, TextIsSignOrSpaceThenMinutesAndRoundedSeconds) {
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.StartTimer(65.2f);
  EXPECT_EQ(clock.Text(), " 1:05");
  // The sign is taken off first and the size rounded after: 3.4 becomes 3, shown as 0:03 behind
  // the minus.
  clock.StartTimer(-3.4f);
  EXPECT_EQ(clock.Text(), "-0:03");
  clock.StartTimer(0);
  EXPECT_EQ(clock.Text(), " 0:00");
}

// In the format, {0} stands for the minutes and {1} for the seconds.
struct ClockCase {
  const char* name;
  const char* format;
  float seconds;
  const char* text;
};

// The plain fixture has no parameter, so WithParamInterface adds it.
class ClockTextTest : public TimeCounterTest, public ::testing::WithParamInterface<ClockCase> {};

// Seconds are rounded to what the format shows before the minutes are split off.
TEST_P(ClockTextTest, NeverShowsSixtySeconds) {
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.format = GetParam().format;
  clock.StartTimer(GetParam().seconds);
  EXPECT_EQ(clock.Text(), GetParam().text);
}

// 59.6 rounds to 60 in whole seconds and becomes 1:00, while 59.94 in tenths stays 59.9. With F2,
// 119.996 rounds to 120.00, which is 2 minutes and 0.00 seconds; F2 does not pad, hence the single
// 0.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockTextTest,
    ::testing::Values(ClockCase{"JustBelowAMinute", "{0:0}:{1:00}", 59.6f, " 1:00"},
                      ClockCase{"StillFiftyNine", "{0:0}:{1:00}", 59.4f, " 0:59"},
                      ClockCase{"NegativeJustBelowAMinute", "{0:0}:{1:00}", -59.6f, "-1:00"},
                      ClockCase{"JustBelowTwoMinutes", "{0:0}:{1:00}", 119.5f, " 2:00"},
                      ClockCase{"TenthsBelowAMinute", "{0:0}:{1:00.0}", 59.96f, " 1:00.0"},
                      ClockCase{"TenthsStayBelow", "{0:0}:{1:00.0}", 59.94f, " 0:59.9"},
                      ClockCase{"FixedTwoDecimals", "{0}:{1:F2}", 119.996f, " 2:0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCounterTest, CountDownPassesZeroIntoNegativeTime) {
  object.SetActive(false);
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.counter = label;
  clock.countDown = true;
  clock.defaultTimeInSeconds = 5;
  object.SetActive(true);
  EXPECT_EQ(label.text, " 0:05") << "shown when enabled";
  // With no argument the clock starts from the default time of 5, and six seconds of counting down
  // end at -1.
  clock.StartTimer();
  Run(6);
  // The tolerance covers the rounding error of 60 added steps of 0.1.
  EXPECT_NEAR(clock.GetSeconds(), -1, 1e-4f);
  EXPECT_EQ(label.text, "-0:01");
}

TEST_F(TimeCounterTest, FollowsTheLevelWhenSynchronised) {
  // Created before the clock is enabled, so there is a level manager to subscribe to.
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  object.SetActive(false);
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.syncTimerWithLevelPlayBack = true;
  clock.defaultTimeInSeconds = 1;
  object.SetActive(true);
  engine.Tick(0.1f);  // the manager's first frame initialises the level
  EXPECT_EQ(manager.LevelState(), LevelStateType::NotPlaying);
  manager.StartLevel();
  EXPECT_TRUE(clock.IsCounting());
  Run(2);
  // Counts up from the default: 1 + 2 = 3.
  EXPECT_NEAR(clock.GetSeconds(), 3, 1e-4f);
  manager.WinLevel();
  EXPECT_FALSE(clock.IsCounting());
  Run(1);
  EXPECT_NEAR(clock.GetSeconds(), 3, 1e-4f);
  manager.CompleteLevel();
  // No tick is needed: completing the level initialises the next one within the call, and the
  // clock goes back to its default.
  EXPECT_EQ(clock.GetSeconds(), 1) << "reset on the next initialisation";

  object.SetActive(false);  // unsubscribes
  manager.StartLevel();
  EXPECT_FALSE(clock.IsCounting());
}

TEST_F(TimeCounterTest, UnsynchronisedClockIgnoresTheLevel) {
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  // Called directly, so this test needs no first frame.
  manager.Initialize();
  manager.StartLevel();
  EXPECT_FALSE(clock.IsCounting());
  // Without synchronisation the clock adds no handler at all, rather than one that does nothing.
  EXPECT_EQ(manager.OnLevelStart.Count(), 0);
}

}  // namespace
}  // namespace lv

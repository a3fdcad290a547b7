// The on-screen clock: its text and its following of the level.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/level/LevelManager.h"
#include "game/level/TimeCounter.h"

namespace lv {
namespace {

class TimeCounterTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& object = engine.CreateObject("Clock");
  TextLabel& label = object.AddComponent<TextLabel>();
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Tick(0.1f);
  }
};

TEST_F(TimeCounterTest, TextIsSignOrSpaceThenMinutesAndRoundedSeconds) {
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.StartTimer(65.2f);
  EXPECT_EQ(clock.Text(), " 1:05");
  clock.StartTimer(-3.4f);
  EXPECT_EQ(clock.Text(), "-0:03");
  clock.StartTimer(0);
  EXPECT_EQ(clock.Text(), " 0:00");
}

TEST_F(TimeCounterTest, CountDownPassesZeroIntoNegativeTime) {
  object.SetActive(false);
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  clock.counter = label;
  clock.countDown = true;
  clock.defaultTimeInSeconds = 5;
  object.SetActive(true);
  EXPECT_EQ(label.text, " 0:05") << "shown when enabled";
  clock.StartTimer();
  Run(6);
  EXPECT_NEAR(clock.GetSeconds(), -1, 1e-4f);
  EXPECT_EQ(label.text, "-0:01");
}

TEST_F(TimeCounterTest, FollowsTheLevelWhenSynchronised) {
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
  EXPECT_NEAR(clock.GetSeconds(), 3, 1e-4f);
  manager.WinLevel();
  EXPECT_FALSE(clock.IsCounting());
  Run(1);
  EXPECT_NEAR(clock.GetSeconds(), 3, 1e-4f);
  manager.CompleteLevel();
  EXPECT_EQ(clock.GetSeconds(), 1) << "reset on the next initialisation";

  object.SetActive(false);  // unsubscribes
  manager.StartLevel();
  EXPECT_FALSE(clock.IsCounting());
}

TEST_F(TimeCounterTest, UnsynchronisedClockIgnoresTheLevel) {
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  TimeCounter& clock = object.AddComponent<TimeCounter>();
  manager.Initialize();
  manager.StartLevel();
  EXPECT_FALSE(clock.IsCounting());
  EXPECT_EQ(manager.OnLevelStart.Count(), 0);
}

}  // namespace
}  // namespace lv

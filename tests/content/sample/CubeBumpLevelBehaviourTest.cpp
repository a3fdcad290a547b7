/*
 * Feeds touches to the sample cube level and checks how far the cube moves, what the level's
 * progress reads and when the sample panel opens. The fixture ticks 60 frames to a game second and
 * its settings record moves the cube 2 units a second over a 10-unit course, so a held finger
 * gives frames / 60 * 2 units, and progress is that over 10. Press and Release only feed the
 * input; a frame has to run afterwards before the level reacts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/gameplay/CameraTarget.h"
#include "game/ui/StartPanel.h"
#include "tests/content/sample/SampleFixture.h"

namespace lv {
namespace {

class CubeBumpLevelBehaviourTest : public SampleFixture {
 protected:
  // Every object's own active flag, depth first, to tell that nothing was switched.
  std::vector<bool> ActiveFlags() {
    std::vector<bool> flags;
    const auto walk = [&](const auto& self, const SceneObject& o) -> void {
      flags.push_back(o.ActiveSelf());
      // Children follow their parent in a fixed order, so an object added or removed between two
      // calls also makes the results differ.
      for (const auto& child : o.Children()) self(self, *child);
    };
    for (const auto& root : engine.Scenes().GetSceneByName(kSampleSceneName)->RootObjects()) walk(walk, *root);
    return flags;
  }
};

TEST_F(CubeBumpLevelBehaviourTest, TakesTheDistanceToTheFinishAndPointsTheCameraTargetAtTheCube) {
  EXPECT_FLOAT_EQ(sample.driver->DistanceToFinishOnStart(), 10);
  EXPECT_EQ(CameraTarget::Instance()->Target.Get(), sample.cube);
}

TEST_F(CubeBumpLevelBehaviourTest, FingerHeldForTwoAndAHalfSecondsReadsHalfTheProgress) {
  // The authored field is not what moves the cube: the settings record is.
  sample.driver->Speed = Vec3(0, 0, 100);
  Press();
  Frames(150);  // 2.5 s of game time with the finger down
  // 2.5 s * 2 units = 5 of the 10 units; at the 100 set above the cube would be at 250.
  EXPECT_NEAR(CubeZ(), 5, 1e-3);
  EXPECT_NEAR(level->Progress(), 0.5f, 1e-4);
  Release();
}

TEST_F(CubeBumpLevelBehaviourTest, LiftingTheFingerStopsTheCubeAndTouchingAgainResumes) {
  Press();
  Frames(30);
  Release();
  // The frame that sees the lift must add no movement: 30 frames give 0.5 s * 2 = 1 unit, and one
  // more moving frame would read 1.033.
  Frames(1);
  const float stopped = CubeZ();
  EXPECT_NEAR(stopped, 1, 1e-3);
  Frames(60);
  EXPECT_FLOAT_EQ(CubeZ(), stopped);
  Press();
  Frames(30);
  EXPECT_NEAR(CubeZ(), stopped + 1, 1e-3);
  EXPECT_NEAR(level->Progress(), 0.2f, 1e-4);
}

TEST_F(CubeBumpLevelBehaviourTest, ATouchOpensTheSamplePanel) {
  ASSERT_FALSE(sample.panel->Owner().ActiveSelf());
  LogCapture log;
  TouchAndLift();
  EXPECT_TRUE(sample.panel->Owner().ActiveInHierarchy());
  EXPECT_FALSE(log.Contains(LogLevel::Error, "panel not found"));
}

TEST_F(CubeBumpLevelBehaviourTest, ATouchWithoutTheSamplePanelLogsPanelNotFoundAndChangesNothingElse) {
  sample.panel->Owner().Destroy();
  // The start panel would start the level on the same touch; it is not what is checked.
  engine.FindObjectOfType<StartPanel>()->Destroy();
  // The removals settle in this frame, before the snapshot, so a difference found later comes from
  // the touch.
  Frames(1);
  const std::vector<bool> before = ActiveFlags();
  const LevelStateType state = level->LevelState();
  const Vec3 cubeAt = sample.cube->Position();

  LogCapture log;
  TouchAndLift();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "panel not found"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ActiveFlags(), before);
  EXPECT_EQ(level->LevelState(), state);
  EXPECT_EQ(score->Score(), 0);
  EXPECT_EQ(level->Progress(), 0);
  EXPECT_EQ(sample.cube->Position(), cubeAt);
}

TEST_F(CubeBumpLevelBehaviourTest, ADisabledDriverNeitherOpensThePanelNorMovesTheCube) {
  sample.driver->SetEnabled(false);
  Press();
  Frames(30);
  Release();
  Frames(1);
  EXPECT_FALSE(sample.panel->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(CubeZ(), 0);
  // The same touch opens the panel once the driver is enabled, which shows that only the disabled
  // state kept it shut.
  sample.driver->SetEnabled(true);
  TouchAndLift();
  EXPECT_TRUE(sample.panel->Owner().ActiveSelf());
}

}  // namespace
}  // namespace lv

// CameraTarget: shadows its target axis by axis in the chosen phase, keeps locked axes,
// copies rotation on request, and stays put without a target.
#include "game/gameplay/CameraTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// Moves its object to `next` in the frame's ordinary updates.
class Mover : public Component {
 public:
  void OnFrame() override { Owner().SetPosition(next); }
  Vec3 next{0};
};

class CameraTargetTest : public ::testing::Test {
 protected:
  CameraTargetTest()
      : proxy(engine.CreateObject("CameraTarget").AddComponent<CameraTarget>()),
        target(engine.CreateObject("Cube")) {
    proxy.Owner().SetPosition({0, 1, 0});
    proxy.Target = &target;
  }
  Engine engine;
  CameraTarget& proxy;
  SceneObject& target;
};

TEST_F(CameraTargetTest, HelloWorldFollowsAfterTheFramesUpdates) {
  EXPECT_EQ(CameraTarget::Instance(), &proxy);
  EXPECT_EQ(proxy.UpdateMethod, CameraUpdateMethod::AfterFrameUpdates);
  Mover& mover = target.AddComponent<Mover>();
  mover.next = {3, 4, 5};
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(3, 4, 5)) << "the target's move of this frame is taken";
}

TEST_F(CameraTargetTest, LockedYKeepsTheHeightWhileTheTargetJumps) {
  proxy.SetLockAxis(false, true, false);
  target.SetPosition({2, 50, -7});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(2, 1, -7));
  proxy.SetLockAxis(true, false, true);
  target.SetPosition({9, 9, 9});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(2, 9, -7));
}

TEST_F(CameraTargetTest, PhysicsStepPhaseMovesOnlyInFramesWithAStep) {
  proxy.SetCameraUpdateMethod(CameraUpdateMethod::PhysicsStep);
  target.SetPosition({5, 5, 5});
  engine.Tick(0.005f);  // a quarter of the fixed step: no physics step this frame
  EXPECT_EQ(engine.PhysicsStepCount(), 0u);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(0, 1, 0));
  engine.Tick(0.005f);
  engine.Tick(0.005f);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(0, 1, 0));
  engine.Tick(0.005f);  // the fourth quarter completes a step
  EXPECT_EQ(engine.PhysicsStepCount(), 1u);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(5, 5, 5));
}

TEST_F(CameraTargetTest, EveryFrameRunsWithTheOrdinaryUpdates) {
  proxy.SetCameraUpdateMethod(CameraUpdateMethod::EveryFrame);
  Mover& mover = target.AddComponent<Mover>();  // created after the proxy, so it runs after it
  mover.next = {1, 2, 3};
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(0, 0, 0)) << "the target had not moved yet when it followed";
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(1, 2, 3));
}

TEST_F(CameraTargetTest, FollowRotationCopiesTheWorldRotation) {
  target.SetEulerAngles({0, 90, 0});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Rotation(), Quat(1, 0, 0, 0)) << "off by default";
  proxy.FollowRotation = true;
  engine.Tick(1.0f / 60);
  EXPECT_NEAR(glm::dot(proxy.Owner().Rotation(), target.Rotation()), 1, 1e-6f);
}

TEST_F(CameraTargetTest, WithoutATargetNothingMovesAndNothingFails) {
  proxy.Target = nullptr;
  engine.Tick(1.0f / 60);
  proxy.UpdatePosition();
  EXPECT_EQ(proxy.Owner().Position(), Vec3(0, 1, 0));
  // A destroyed target reads as none.
  SceneObject& other = engine.CreateObject("Other");
  other.SetPosition({4, 4, 4});
  proxy.Target = &other;
  other.Destroy();
  engine.Tick(1.0f / 60);  // still alive until the end of this frame: followed once
  engine.Tick(1.0f / 60);
  EXPECT_FALSE(IsAlive(proxy.Target));
  EXPECT_EQ(proxy.Owner().Position(), Vec3(4, 4, 4));
  // Replaced at run time: the next matching phase follows the new one.
  proxy.Target = &target;
  target.SetPosition({-1, -1, -1});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(proxy.Owner().Position(), Vec3(-1, -1, -1));
}

}  // namespace
}  // namespace lv

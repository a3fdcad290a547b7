// Character rigs: IK weights and look-at, placement shifters, and the ragdoll's pushes.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/IKCharUpdater.h"
#include "game/gameplay/PlacementShifter.h"
#include "game/gameplay/RagdollBehaviour.h"

namespace lv {
namespace {

// Checks three separate parts of a character rig, each in its own engine. The IK tests build an
// updater with Make, switch it on, tick, and read the weights and positions that arrive at the
// Animator. The shifter tests tick once and look at how the placement changed. The ragdoll test
// calls its steps in order, from collecting the parts to disabling them, and reads the body and
// shape after them.
class IKCharUpdaterTest : public ::testing::Test {
 protected:
  IKCharUpdaterTest() {
    SceneObject& character = engine.CreateObject("Character");
    animator = &character.AddComponent<Animator>();
    goal = &engine.CreateObject("Goal");
    goal->SetPosition(Vec3(1, 2, 3));
    look = &engine.CreateObject("Look");
    look->SetPosition(Vec3(0, 1.7f, 5));
  }
  // The object stays inactive until every field is set, because enabling is the moment when
  // activeOnEnable is applied. Only the left hand is driven; tests that need more change the
  // returned component.
  IKCharUpdater& Make(bool smooth, float speed, bool activeOnEnable) {
    SceneObject& object = engine.CreateObject("IK");
    object.SetActive(false);
    IKCharUpdater& ik = object.AddComponent<IKCharUpdater>();
    ik.animator = animator;
    ik.IKGoalsSettings = {activeOnEnable, smooth, speed};
    ik.leftHand.UpdateGoal = true;
    ik.leftHand.GoalObject = goal;
    ik.LookObj = look;
    object.SetActive(true);
    return ik;
  }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 0.3 s gives 15 frames, 0.02 s gives 1.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) engine.Tick(0.02f);
  }

  Engine engine;
  Animator* animator = nullptr;
  SceneObject* goal = nullptr;
  SceneObject* look = nullptr;
};

TEST_F(IKCharUpdaterTest, SmoothedLimbsReachFullWeightAtTheirRate) {
  IKCharUpdater& ik = Make(true, 2, false);
  ik.SetIKActive(true);
  Run(0.2f);
  // Speed is weight per second: 2 * 0.2 s = 0.4. After 0.5 s the weight is at its full 1, and
  // switching off brings it down again at the same rate.
  EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.4f, 1e-4f);
  Run(0.3f);  // half a second in all
  EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f, 1e-4f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), goal->Position());
  ik.SetIKActive(false);
  Run(0.5f);
  EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f, 1e-4f);
}

TEST_F(IKCharUpdaterTest, UnsmoothedWeightsJumpAndUndrivenLimbsGetNothing) {
  IKCharUpdater& ik = Make(false, 1, false);
  ik.leftHand.PositionWeight = 0.7f;
  ik.leftHand.RotationWeight = 0.4f;
  // A goal object alone does not drive a limb. UpdateGoal is not set for this foot, so its weight
  // and position in the animator stay at zero.
  ik.rightFoot.GoalObject = goal;  // not driven
  ik.SetIKActive(true);
  // No tick has run yet: without smoothing, SetIKActive itself sets the current weights.
  EXPECT_FLOAT_EQ(ik.LeftHand().PositionWeightCurrent(), 0.7f);
  EXPECT_FLOAT_EQ(ik.LeftHand().RotationWeightCurrent(), 0.4f);
  Run(0.02f);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.7f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.4f);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightFoot), Vec3(0));
}

TEST_F(IKCharUpdaterTest, EnablingStartsFromTheSettings) {
  IKCharUpdater& ik = Make(false, 1, true);
  // Make has just enabled the object and nobody called SetIKActive, so the active state comes from
  // activeOnEnable.
  EXPECT_TRUE(ik.IsIKActive());
  EXPECT_FLOAT_EQ(ik.LeftHand().PositionWeightCurrent(), 1.0f);
}

TEST_F(IKCharUpdaterTest, LookAtNeedsATarget) {
  IKCharUpdater& ik = Make(false, 1, false);
  // Without a target the request to look is refused, not kept for later. The overload that takes a
  // target supplies one and succeeds.
  ik.LookObj = nullptr;
  ik.SetLookAtActive(true);
  EXPECT_FALSE(ik.IsLookAtActive());
  ik.SetLookAtActive(true, look);
  EXPECT_TRUE(ik.IsLookAtActive());
  Run(0.02f);
  EXPECT_EQ(animator->LookAtPosition(), look->Position());
  EXPECT_FLOAT_EQ(animator->LookAtWeight(), 1.0f);
}

TEST_F(IKCharUpdaterTest, SmoothedLookAtMovesTowardsItsWeight) {
  IKCharUpdater& ik = Make(false, 1, false);
  ik.LookAtSettings = {false, true, 2};
  ik.LookAtWeight = 0.8f;
  ik.SetLookAtActive(true);
  Run(0.2f);
  EXPECT_NEAR(ik.LookAtWeightCurrent(), 0.4f, 1e-4f);
  // Another 0.4 s at speed 2 could add 0.8 and reach 1.2, but the weight stops at LookAtWeight,
  // 0.8.
  Run(0.4f);
  EXPECT_NEAR(ik.LookAtWeightCurrent(), 0.8f, 1e-4f);
}

TEST(PlacementShifterTest, PRSShiftsOnceOnTheFirstFrameAndGoes) {
  Engine engine;
  SceneObject& decoration = engine.CreateObject("Decoration");
  PlacementPRSShifter& shifter = decoration.AddComponent<PlacementPRSShifter>();
  // The object starts at the origin with no rotation, so the position and yaw read later are the
  // drawn shifts themselves.
  shifter.positionRange = RangeVec3(Vec3(1, 0, 1), Vec3(2, 0, 2));
  shifter.rotationRange = RangeVec3(Vec3(0, 10, 0), Vec3(0, 20, 0));
  shifter.localScaleRange = RangeVec3(Vec3(0.1f), Vec3(0.3f));
  engine.Tick(0.02f);
  const Vec3 p = decoration.LocalPosition();
  EXPECT_GE(p.x, 1);
  EXPECT_LE(p.x, 2);
  EXPECT_GE(p.z, 1);
  const float yaw = decoration.LocalEulerAngles().y;
  EXPECT_GE(yaw, 10 - 1e-3f);
  EXPECT_LE(yaw, 20 + 1e-3f);
  const Vec3 s = decoration.LocalScale();
  EXPECT_FLOAT_EQ(s.x, s.y);  // one draw along the segment: the same on every axis
  EXPECT_FLOAT_EQ(s.y, s.z);
  // The drawn scale is added to the starting scale of 1, not multiplied or substituted: 1 + 0.1 to
  // 1 + 0.3.
  EXPECT_GE(s.x, 1.1f - 1e-5f);
  EXPECT_LE(s.x, 1.3f + 1e-5f);
  // The lookup by base type finds any shifter, so null means the component removed itself after
  // shifting. The next tick therefore leaves the position alone.
  EXPECT_EQ(decoration.GetComponent<PlacementShifter>(), nullptr);
  engine.Tick(0.02f);
  EXPECT_EQ(decoration.LocalPosition(), p);
}

TEST(PlacementShifterTest, KeptShiftersAccumulate) {
  Engine engine;
  SceneObject& decoration = engine.CreateObject("Decoration");
  PlacementPositionShifter& shifter = decoration.AddComponent<PlacementPositionShifter>();
  shifter.autoDestroyOnshift = false;
  // Equal ends make the draw a fixed step of 1. The first frame applies it once and the explicit
  // Shift again, giving 2.
  shifter.range = RangeVec3(Vec3(1, 0, 0), Vec3(1, 0, 0));
  engine.Tick(0.02f);
  shifter.Shift();
  EXPECT_EQ(decoration.LocalPosition(), Vec3(2, 0, 0));
  EXPECT_NE(decoration.GetComponent<PlacementShifter>(), nullptr);
}

TEST(RagdollTest, LimbsWakePushedAcrossTowardsTheHoleAndTurnToTriggers) {
  Engine engine;
  // Without gravity, any velocity the limb has comes from the ragdoll's push.
  engine.Service<PhysicsWorld>().SetGravity(Vec3(0));
  SceneObject& root = engine.CreateObject("Bride");
  RagdollBehaviour& ragdoll = root.AddComponent<RagdollBehaviour>();
  SceneObject& limb = root.CreateChild("Limb");
  limb.SetLocalPosition(Vec3(0, 3, 0));  // high above the hole
  RigidBody& body = limb.AddComponent<RigidBody>();
  body.SetKinematic(true);
  BoxShape& shape = limb.AddComponent<BoxShape>(Vec3(0.2f));
  shape.SetEnabled(false);
  // Called once the limb has its body and shape, so that both are there to be collected.
  ragdoll.CollectRagdollParts();
  ASSERT_EQ(ragdoll._partBodies.size(), 1u);
  ASSERT_EQ(ragdoll._partShapes.size(), 1u);
  ragdoll._upwardsModifier = 0;
  ragdoll._force = 0;

  ragdoll.SetDeathParameters();
  EXPECT_FLOAT_EQ(body.Drag(), 5);
  EXPECT_FLOAT_EQ(body.AngularDrag(), 0.2f);
  // Removes the drag of 5 just set, so it does not damp the velocity measured below.
  body.SetDrag(0);
  // The limb is at (0, 3, 0), so the straight line to the hole is (4, -3, 0). With the height left
  // out it is (4, 0, 0), a push along x alone.
  ragdoll.EnableRagdoll(Vec3(4, 0, 0));
  EXPECT_TRUE(shape.Enabled());
  EXPECT_FALSE(body.IsKinematic());
  // The push shows up as velocity once physics has stepped, so a tick is needed before reading it.
  engine.Tick(0.02f);
  const Vec3 v = body.Velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_NEAR(v.y, 0, 1e-4f);  // the height difference to the hole is ignored
  ragdoll.SetRagdollPartsTrigger();
  EXPECT_TRUE(shape.IsTrigger());
  ragdoll.DisableRagdoll();
  EXPECT_FALSE(shape.Enabled());
  EXPECT_TRUE(body.IsKinematic());
}

}  // namespace
}  // namespace lv

// Procedural limb motion from the animator's state, and the builders' rigs as a renderer
// and the game see them.
#include <gtest/gtest.h>

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/characters/CharacterPoser.h"
#include "content/characters/GroomBuilder.h"
#include "content/characters/RoadBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace lv {
namespace {

CharacterPoser& PoserOf(Animator& animator) { return *animator.Owner().GetComponent<CharacterPoser>(); }

TEST(CharacterPoserTest, GroomJumpsWhenHappyAndSlumpsWhenSad) {
  Engine engine;
  Animator& groom = BuildGroom(engine, nullptr, Vec3(0), Quat(1, 0, 0, 0));
  CharacterPoser& poser = PoserOf(groom);
  engine.Tick(0.02f);
  // Read after one tick, as the reference height for both the jump and the slump.
  const Vec3 rest = poser.body->LocalPosition();

  groom.SetTrigger("Happy");
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    engine.Tick(0.02f);
    // Keeps the peak over 0.6 seconds, since the body may be back down on the last tick.
    highest = std::max(highest, poser.body->LocalPosition().y - rest.y);
  }
  EXPECT_GT(highest, 0.2f);
  EXPECT_GT(poser.leftArm->LocalEulerAngles().z, 90.0f);  // both arms up

  groom.SetTrigger("Sad");
  // 0.8 seconds lets the lean settle to within a hundredth of a degree of 25.
  for (int i = 0; i < 40; ++i) engine.Tick(0.02f);
  EXPECT_NEAR(poser.body->LocalEulerAngles().x, 25, 1e-2f);  // leaning forward
  EXPECT_LT(poser.body->LocalPosition().y, rest.y);
}

TEST(CharacterPoserTest, RunningSwingsTheLegsAgainstEachOtherAndARagdollIsLeftAlone) {
  Engine engine;
  CameraRig cameras = BuildCameraRig(engine, nullptr, false);
  LevelBehaviour& level = engine.CreateObject("Level").AddComponent<LevelBehaviour>();
  RoadData road = BuildRoadPiece(engine, nullptr, "Road", {{0, 0, 0}, {0, 0, 20}});
  BrideRig bride = BuildBride(engine, nullptr, level, *cameras.cameras, road, nullptr);
  CharacterPoser& poser = PoserOf(*bride.animator);
  // Fired on the animator itself, so the legs run without a level being started.
  bride.animator->SetTrigger("Run");
  for (int i = 0; i < 7; ++i) engine.Tick(0.02f);  // an eighth of a stride in
  // Euler angles may wrap, so a backward swing can read 340; DeltaAngle from 0 turns that into -20
  // and lets the two legs be compared by sign.
  const float left = math::DeltaAngle(0, poser.leftLeg->LocalEulerAngles().x);
  const float right = math::DeltaAngle(0, poser.rightLeg->LocalEulerAngles().x);
  // Without this, two legs hanging still at 0 would pass the mirror check below.
  EXPECT_GT(std::abs(left), 10.0f);
  EXPECT_NEAR(left, -right, 1e-3f);

  // A fall into a hole also leaves the animator disabled; the poser must then not write to the
  // limbs.
  bride.animator->SetEnabled(false);
  const Quat frozen = poser.leftLeg->LocalRotation();
  for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
  EXPECT_EQ(poser.leftLeg->LocalRotation(), frozen);
}

TEST(CharacterPoserTest, BuiltBrideStandsAtTheRoadStartWithAHiddenVeil) {
  Engine engine;
  CameraRig cameras = BuildCameraRig(engine, nullptr, false);
  LevelBehaviour& level = engine.CreateObject("Level").AddComponent<LevelBehaviour>();
  // Set off to x 2 so that a bride left at the origin would fail the position check.
  RoadData road = BuildRoadPiece(engine, nullptr, "Road", {{2, 0, 0}, {2, 0, 20}});
  BrideRig bride = BuildBride(engine, nullptr, level, *cameras.cameras, road, nullptr);
  engine.Tick(0.02f);
  EXPECT_NEAR(glm::length(bride.bride->Position() - Vec3(2, 0, 0)), 0, 1e-4f);
  EXPECT_EQ(bride.veil->parts.size(), 12u);
  // The length is the index of the last segment shown, so twelve parts end at 11.
  EXPECT_EQ(bride.veil->GetMaxBridalVeilLenght(), 11);
  for (const auto& part : bride.veil->parts) EXPECT_FALSE(part->Active());
  EXPECT_EQ(bride.ragdoll->_partBodies.size(), 1u) << "she and her veil fall as one";
  EXPECT_EQ(cameras.gameCamera->Follow(), bride.bride);
  // The road is ground on its layer: a probe from above finds it.
  RaycastHit hit;
  // Starts 5 above the road, halfway along, and reaches 10 down; the mask has only the bit of
  // layer 8 set.
  ASSERT_TRUE(engine.Service<PhysicsWorld>().Raycast(Vec3(2, 5, 10), Vec3(0, -1, 0), hit, 10, 1u << 8));
  EXPECT_EQ(hit.object, road.RoadMesh.Get());
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
}

TEST(CharacterPoserTest, ARoadWithTooFewPointsIsReportedAndHarmless) {
  Engine engine;
  // Must exist before the road is built, because the error is logged during the build.
  LogCapture log;
  RoadData road = BuildRoadPiece(engine, nullptr, "Stub", {{0, 0, 0}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Stub"));
  // The path is still created, so code that uses it meets no null.
  ASSERT_NE(road.Path.Get(), nullptr);
  for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  // Probes the very spot of the single point: no ground was made there.
  EXPECT_FALSE(engine.Service<PhysicsWorld>().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, 1u << 8));
}

}  // namespace
}  // namespace lv

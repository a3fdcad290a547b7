// A long level built in code: thousands of still shapes along a road and one runner. The
// step leaves still shapes alone, so these check that what is far from every body is still
// there for rays and contacts, placed where code last put it, and that a step costs Bullet
// passes over the runner, not over the level.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/MovingObjectsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

class LongLevelTest : public PhysicsFixture {
 protected:
  static constexpr int kCrates = 2000;

  void SetUp() override {
    for (int i = 0; i < kCrates; ++i) {
      SceneObject& crate = Object("Crate", {(i % 2 == 0 ? -3.0f : 3.0f), 0.5f, 2.0f * static_cast<float>(i)});
      crate.AddComponent<BoxShape>(Vec3(1));
    }
    runner = &Object("Runner", {0, 0.5f, -5});
    runner->AddComponent<RigidBody>().SetKinematic(true);
    runner->AddComponent<SphereShape>(0.5f);
    probe = &runner->AddComponent<ContactProbe>();
    Steps(5);  // the level settles in, as a level does once built
  }

  /// Glides the runner along +z at `perStep` units a step until it is at `z`.
  void RunTo(float z, float perStep) {
    while (runner->Position().z < z) {
      runner->SetPosition(runner->Position() + Vec3(0, 0, perStep));
      engine.Tick(kStep);
    }
  }

  SceneObject* runner = nullptr;
  ContactProbe* probe = nullptr;
};

TEST_F(LongLevelTest, ARayFarFromEveryBodyHitsAFarStillShapeWhereCodeLastPutIt) {
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({-3, 10, 3000}, {0, -1, 0}, hit, 20));
  SceneObject* far = hit.object;
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  EXPECT_NEAR(far->Position().z, 3000, 1e-4f);

  // Moved by code while nothing is near: the ray finds it at its new place only.
  far->SetPosition({-3, 2.5f, 3001});
  Steps(3);
  ASSERT_TRUE(World().Raycast({-3, 10, 3001}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.object, far);
  EXPECT_NEAR(hit.point.y, 3, 1e-4f);
  ASSERT_TRUE(World().Raycast({-3, 10, 3000.6f}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.object, far) << "it reaches back to 3000.5";
  EXPECT_FALSE(World().Raycast({-3, 10, 2999.6f}, {0, -1, 0}, 20)) << "nothing is left at its old place";
}

TEST_F(LongLevelTest, ATriggerFarAheadFiresWhenTheRunnerReachesItsNewPlace) {
  SceneObject& gate = Object("Gate", {0, 0.5f, 2500});
  gate.AddComponent<BoxShape>(Vec3(4, 1, 0.2f)).SetTrigger(true);
  auto& gateProbe = gate.AddComponent<ContactProbe>();
  Steps(3);
  // Moved far ahead of the runner, long before it gets there.
  gate.SetPosition({0, 0.5f, 2600});
  RunTo(2599.0f, 0.5f);
  EXPECT_TRUE(gateProbe.entries.empty()) << "nothing is left at its old place";
  RunTo(2600.0f, 0.5f);
  ASSERT_EQ(gateProbe.entries.size(), 1u);
  EXPECT_TRUE(gateProbe.entries[0].trigger);
  EXPECT_EQ(gateProbe.entries[0].other, "Runner");
  // The runner's sphere (0.5) meets the gate's near face (2599.9) once it is past 2599.4.
  EXPECT_GT(runner->Position().z, 2599.4f);
  EXPECT_LT(runner->Position().z, 2600.1f);
  int gateContacts = 0;
  for (const ContactProbe::Entry& e : probe->entries) gateContacts += e.other == "Gate" ? 1 : 0;
  EXPECT_EQ(gateContacts, 1);
}

TEST_F(LongLevelTest, TheStepWalksTheRunnerNotTheLevel) {
  auto& bullet = static_cast<MovingObjectsWorld&>(World().BulletWorld());
  EXPECT_GE(bullet.getNumCollisionObjects(), kCrates + 1);
  ASSERT_EQ(bullet.Walked().size(), 1u);
  const btRigidBody* walked = btRigidBody::upcast(bullet.Walked()[0]);
  ASSERT_NE(walked, nullptr);
  EXPECT_TRUE(walked->isKinematicObject()) << "the runner's body";
  // A still shape moved by code stays out of the walk: its box was refreshed as it moved.
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({3, 10, 2}, {0, -1, 0}, hit, 20));
  hit.object->SetPosition({3, 0.5f, 2.5f});
  Steps(1);
  EXPECT_EQ(bullet.Walked().size(), 1u);
}

}  // namespace
}  // namespace lv

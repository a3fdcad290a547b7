// A long level built in code: thousands of still shapes along a road and one runner. The
// step leaves still shapes alone, and those far from every body wait outside Bullet's
// broadphase, so these check that what is far from every body is still there for rays and
// contacts, placed where code last put it, and that a step costs Bullet passes over the
// runner, not over the level.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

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

  /// How far along the road the still shapes in Bullet's broadphase lie, runner aside.
  std::pair<float, float> BroadphaseReach() {
    auto& bullet = static_cast<MovingObjectsWorld&>(World().BulletWorld());
    float nearest = 1e9f, farthest = -1e9f;
    for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
      const btCollisionObject& object = *bullet.getCollisionObjectArray()[i];
      const btBroadphaseProxy* entry = object.getBroadphaseHandle();
      if (!entry || !object.isStaticObject()) continue;
      nearest = std::min(nearest, static_cast<float>(entry->m_aabbMin.z()));
      farthest = std::max(farthest, static_cast<float>(entry->m_aabbMax.z()));
    }
    return {nearest, farthest};
  }

  SceneObject* runner = nullptr;
  ContactProbe* probe = nullptr;
};

TEST_F(LongLevelTest, StillShapesFarFromEveryBodyWaitOutsideTheBroadphase) {
  auto& bullet = static_cast<MovingObjectsWorld&>(World().BulletWorld());
  EXPECT_GT(bullet.ParkedCount(), kCrates - 40);
  auto [nearest, farthest] = BroadphaseReach();
  EXPECT_GT(nearest, -40.0f);
  EXPECT_LT(farthest, 40.0f);
  RunTo(2000, 2.0f);
  std::tie(nearest, farthest) = BroadphaseReach();
  EXPECT_GT(nearest, 2000 - 40.0f) << "those left behind are parked again";
  EXPECT_LT(farthest, 2000 + 40.0f);
  EXPECT_GT(bullet.ParkedCount(), kCrates - 40);
}

TEST_F(LongLevelTest, GatesAlongTheRoadEachFireOnceWhenTheRunnerPasses) {
  std::vector<ContactProbe*> gates;
  for (float z : {100.0f, 1100.0f, 2100.0f, 3100.0f}) {
    SceneObject& gate = Object("Gate", {0, 0.5f, z});
    gate.AddComponent<BoxShape>(Vec3(4, 1, 0.2f)).SetTrigger(true);
    gates.push_back(&gate.AddComponent<ContactProbe>());
  }
  Steps(1);
  RunTo(3200, 0.5f);
  for (size_t i = 0; i < gates.size(); ++i) EXPECT_EQ(gates[i]->Count(true), 1) << "gate " << i;
  EXPECT_EQ(probe->Count(true), 4);
}

TEST_F(LongLevelTest, BodiesPutFarFromEverythingMeetWhatIsThereAtTheirFirstStep) {
  // A crate dropped far ahead lands on the still crate under it and rests there.
  SceneObject& dropped = Object("Dropped", {-3, 3, 3000});
  dropped.AddComponent<BoxShape>(Vec3(1));
  dropped.AddComponent<RigidBody>();
  auto& landing = dropped.AddComponent<ContactProbe>();
  Steps(150);
  EXPECT_NEAR(dropped.Position().y, 1.5f, 0.05f);
  ASSERT_EQ(landing.Count(false), 1);
  EXPECT_EQ(landing.entries[0].other, "Crate");
  // The runner put by code straight into a far trigger meets it at the next step.
  SceneObject& gate = Object("Gate", {0, 0.5f, 3500});
  gate.AddComponent<BoxShape>(Vec3(4, 1, 1)).SetTrigger(true);
  auto& gateProbe = gate.AddComponent<ContactProbe>();
  Steps(2);
  runner->SetPosition({0, 0.5f, 3500});
  Steps(1);
  EXPECT_EQ(gateProbe.Count(true), 1);
}

TEST_F(LongLevelTest, RaysOverParkedCellsFindTheNearestShapeAlongThem) {
  // Along the road at the height of the crates on the right (z = 2, 6, 10, ...).
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({3, 0.5f, 1000.1f}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 1001.5f, 1e-3f);
  EXPECT_NEAR(hit.object->Position().z, 1002, 1e-4f);
  ASSERT_TRUE(World().Raycast({3, 0.5f, 1000.1f}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.point.z, 998.5f, 1e-3f);
  // Across the road, over many cells, from a crate on the left to the right.
  ASSERT_TRUE(World().Raycast({-20, 0.5f, 2400}, {1, 0, 0}, hit, 100));
  EXPECT_NEAR(hit.point.x, -3.5f, 1e-3f);
  // Slanting down the road: the first crate on the right whose box it enters.
  ASSERT_TRUE(World().Raycast({3, 0.9f, 1500.2f}, glm::normalize(Vec3(0, -0.001f, 1)), hit));
  EXPECT_NEAR(hit.object->Position().z, 1502, 1e-4f);
  // Between the rows, over the whole road: nothing.
  EXPECT_FALSE(World().Raycast({0, 0.5f, 10}, {0, 0, 1}));
  EXPECT_FALSE(World().Raycast({0, 0.5f, 3990}, {0, 0, -1}, 3980)) << "short of the runner";
  // Through the runner's near cells into parked ones and back.
  ASSERT_TRUE(World().Raycast({3, 0.5f, 2500.1f}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.object->Position().z, 2498, 1e-4f);
}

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

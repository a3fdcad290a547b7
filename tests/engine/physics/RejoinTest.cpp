// A body and shapes that leave the world and come back: they keep their Bullet objects
// (so that a pooled piece joins again without allocating) and yet move, meet and report
// exactly as ones made at that moment; Bullet's own blocks for them come from its pool.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/BulletBlockPool.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

/// A scene of its own: a floor, and a piece (a box body with a trigger ball on a child)
/// that is either made at once or has lived before.
struct PieceScene {
  Engine engine;
  SceneObject* piece = nullptr;
  RigidBody* body = nullptr;
  BoxShape* box = nullptr;
  ContactProbe* probe = nullptr;

  PhysicsWorld& World() { return engine.Service<PhysicsWorld>(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(0.02f);
  }

  explicit PieceScene(const Vec3& boxSize) {
    SceneObject& floor = engine.CreateObject("Floor");
    floor.AddComponent<BoxShape>(Vec3(20, 1, 20));
    piece = &engine.CreateObject("Piece");
    piece->SetPosition({0, 3, 0});
    body = &piece->AddComponent<RigidBody>();
    box = &piece->AddComponent<BoxShape>(boxSize);
    probe = &piece->AddComponent<ContactProbe>();
    SceneObject& sensor = piece->CreateChild("Sensor");
    sensor.SetLocalPosition({0, -0.2f, 0.3f});
    sensor.AddComponent<SphereShape>(0.4f).SetTrigger(true);
  }

  /// Bullet's own objects in the world, in its order.
  std::vector<const btCollisionObject*> BulletObjects() {
    std::vector<const btCollisionObject*> out;
    const btCollisionObjectArray& all = World().BulletWorld().getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) out.push_back(all[i]);
    return out;
  }
};

struct Moment {
  Vec3 position, velocity, spin;
  Quat rotation;
  bool operator==(const Moment&) const = default;
};

Moment Now(const PieceScene& scene) {
  return {scene.piece->Position(), scene.body->Velocity(), scene.body->AngularVelocity(), scene.piece->Rotation()};
}

TEST(RejoinTest, APieceThatComesBackKeepsItsBulletObjectsAndFallsAsANewOne) {
  // The lived one fell, tumbled, was put away, resized while away and put back up.
  PieceScene lived(Vec3(1, 0.5f, 2));
  lived.piece->SetRotation(glm::angleAxis(0.4f, glm::normalize(Vec3(1, 0, 1))));
  lived.Steps(90);
  const std::vector<const btCollisionObject*> before = lived.BulletObjects();
  lived.piece->SetActive(false);
  EXPECT_FALSE(lived.body->InWorld());
  EXPECT_FALSE(lived.box->InWorld());
  EXPECT_EQ(lived.World().BodyCount(), 0);
  lived.box->SetSize(Vec3(0.6f, 0.3f, 1.2f));
  lived.Steps(5);
  lived.probe->entries.clear();
  lived.piece->SetPositionAndRotation({0, 3, 0}, Quat(1, 0, 0, 0));
  lived.piece->SetActive(true);
  EXPECT_EQ(lived.BulletObjects(), before) << "the same Bullet objects, in the same order";

  PieceScene fresh(Vec3(0.6f, 0.3f, 1.2f));
  for (int frame = 0; frame < 120; ++frame) {
    ASSERT_EQ(Now(lived), Now(fresh)) << "frame " << frame;
    lived.Steps(1);
    fresh.Steps(1);
  }
  ASSERT_EQ(lived.probe->entries.size(), fresh.probe->entries.size());
  for (size_t i = 0; i < fresh.probe->entries.size(); ++i) {
    EXPECT_EQ(lived.probe->entries[i].other, fresh.probe->entries[i].other);
    EXPECT_EQ(lived.probe->entries[i].trigger, fresh.probe->entries[i].trigger);
    EXPECT_EQ(lived.probe->entries[i].contact.point, fresh.probe->entries[i].contact.point);
  }
  EXPECT_GE(fresh.probe->Count(true), 1) << "the sensor met the floor";
  EXPECT_GE(fresh.probe->Count(false), 1) << "the box landed";
}

TEST(RejoinTest, AShapePreparedBeforeItsFirstJoinJoinsAsANewOne) {
  // As a pooled piece's outline is: off from the start, made ready, enabled mid-play.
  PieceScene prepared(Vec3(1, 0.5f, 2));
  prepared.body->SetKinematic(true);
  prepared.box->SetEnabled(false);
  prepared.box->Prepare();
  EXPECT_FALSE(prepared.box->InWorld()) << "made ready, not joined";
  prepared.box->SetSize(Vec3(0.8f, 0.4f, 1.5f));  // after the outline was made ready
  prepared.Steps(3);
  prepared.box->SetEnabled(true);
  prepared.body->SetKinematic(false);

  PieceScene fresh(Vec3(0.8f, 0.4f, 1.5f));
  for (int frame = 0; frame < 90; ++frame) {
    ASSERT_EQ(Now(prepared), Now(fresh)) << "frame " << frame;
    prepared.Steps(1);
    fresh.Steps(1);
  }
  EXPECT_LT(fresh.piece->Position().y, 1.5f) << "it fell onto the floor";
}

TEST(RejoinTest, JoiningAndLeavingOnceWarmTakesNothingFromTheHeapForBullet) {
  if (!BulletBlockPool::Pooled()) GTEST_SKIP() << "under AddressSanitizer every Bullet block is its own allocation";
  PieceScene scene(Vec3(1));
  const auto cycle = [&scene] {
    scene.piece->SetActive(false);
    scene.Steps(1);
    scene.piece->SetPositionAndRotation({0, 3, 0}, Quat(1, 0, 0, 0));
    scene.piece->SetActive(true);
    scene.Steps(40);  // falls, lands: new pairs, contact algorithms and manifolds
  };
  cycle();
  const long long heap = BulletBlockPool::HeapAllocations(), asked = BulletBlockPool::Requests();
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_GT(BulletBlockPool::Requests(), asked + 20 * 3) << "Bullet made and freed its entries each time";
  EXPECT_EQ(BulletBlockPool::HeapAllocations(), heap);
}

TEST(RejoinTest, APartDestroyedWhileAwayGoesAndTheRestRejoins) {
  PieceScene scene(Vec3(1));
  scene.Steps(2);
  scene.piece->SetActive(false);
  scene.box->Destroy();
  scene.Steps(1);
  EXPECT_EQ(scene.piece->GetComponent<BoxShape>(), nullptr);
  scene.piece->SetActive(true);
  EXPECT_EQ(scene.World().ShapeCount(), 2) << "the floor and the sensor";
  EXPECT_TRUE(scene.body->InWorld());
  EXPECT_TRUE(scene.body->Shapes().size() == 1) << "the sensor alone";
  // The engine goes with the body away again: its record is let go with the world.
  scene.piece->SetActive(false);
}

}  // namespace
}  // namespace lv

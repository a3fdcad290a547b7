// The stepped Bullet world walks only what can move, yet steps exactly as Bullet's own
// world does: the same scene built in both, stepped side by side while statics, bodies and
// kinematic movers come and go, gives bit-identical placements, sleep states and islands;
// and so it does with far still objects parked out of its broadphase while bodies are
// thrown and movers teleported among them.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/physics/MovingObjectsWorld.h"

namespace lv {
namespace {

/// One Bullet world with its parts and the objects of the test scene.
template <typename World>
struct Scene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape slab{btVector3(20, 0.5f, 20)};
  btSphereShape ball{0.5f};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btRigidBody> mover;

  btBoxShape pad{btVector3(6, 0.5f, 6)};
  bool parking = false;

  /// With `farPad`, a pad with crates on it lies far away as well, and `parking` turns on
  /// parking in our world.
  explicit Scene(bool farPad = false, bool parkingOn = false) {
    if constexpr (std::is_same_v<World, MovingObjectsWorld>) {
      if (parkingOn) world.EnableParking();
    }
    parking = parkingOn;
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    if (farPad) {
      AddStatic(pad, btVector3(0, -0.5f, 300), true);
      for (int i = 0; i < 8; ++i) AddStatic(crate, btVector3(-4.0f + static_cast<float>(i), 0.5f, 303), true);
    }
    AddStatic(slab, btVector3(0, -0.5f, 0), true);
    for (int i = 0; i < 40; ++i) {
      // A row of crates, a few awake (as a caller that never puts them to sleep leaves them).
      AddStatic(crate, btVector3(-10.0f + 0.5f * static_cast<float>(i), 0.5f, 3), i % 7 != 0);
    }
    for (int i = 0; i < 12; ++i) {
      // Two stacks that fall onto the slab and the crates: islands of touching bodies.
      AddBody(btVector3(static_cast<float>(i % 2) * 4 - 6, 1.0f + 1.1f * static_cast<float>(i / 2), 3.2f));
    }
    // A fast crate thrown down at the slab, which Bullet's continuous sweep stops short.
    AddBody(btVector3(8, 6, 3));
    bodies.back()->setLinearVelocity(btVector3(0, -80, 0));
    bodies.back()->setCcdMotionThreshold(0.1f);
    bodies.back()->setCcdSweptSphereRadius(0.4f);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &ball);
    mover = std::make_unique<btRigidBody>(info);
    mover->setCollisionFlags(mover->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    mover->setActivationState(DISABLE_DEACTIVATION);
    mover->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-12, 0.5f, 3)));
    world.addRigidBody(mover.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
  }

  void AddStatic(btCollisionShape& shape, const btVector3& at, bool asleep) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    if (asleep) object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get());
    statics.push_back(std::move(object));
  }

  void AddBody(const btVector3& at) {
    btVector3 inertia;
    crate.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crate, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f), at));
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }

  void Remove(std::vector<std::unique_ptr<btCollisionObject>>& list, size_t at) {
    world.removeCollisionObject(list[at].get());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }

  void Step(int step) {
    // The mover sweeps along the row of crates and through the stacks.
    const float x = -12 + 0.1f * static_cast<float>(step);
    mover->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.5f, 3)));
    if constexpr (std::is_same_v<World, MovingObjectsWorld>) {
      if (parking) world.UpdateParking();
    }
    world.stepSimulation(1.0f / 50, 0);
  }
};

template <typename A, typename B>
void ExpectSame(Scene<A>& a, Scene<B>& b, int step) {
  SCOPED_TRACE(step);
  ASSERT_EQ(a.world.getNumCollisionObjects(), b.world.getNumCollisionObjects());
  ASSERT_EQ(a.dispatcher.getNumManifolds(), b.dispatcher.getNumManifolds());
  ASSERT_EQ(a.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
            b.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
  const btCollisionObjectArray& objectsA = a.world.getCollisionObjectArray();
  const btCollisionObjectArray& objectsB = b.world.getCollisionObjectArray();
  for (int i = 0; i < objectsA.size(); ++i) {
    btCollisionObject& oa = *objectsA[i];
    btCollisionObject& ob = *objectsB[i];
    const btTransform& ta = oa.getWorldTransform();
    const btTransform& tb = ob.getWorldTransform();
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_EQ(ta.getOrigin()[axis], tb.getOrigin()[axis]) << "object " << i;
      ASSERT_EQ(ta.getBasis()[axis], tb.getBasis()[axis]) << "object " << i;
    }
    ASSERT_EQ(oa.getActivationState(), ob.getActivationState()) << "object " << i;
    ASSERT_EQ(oa.getIslandTag(), ob.getIslandTag()) << "object " << i;
    if (!ob.getBroadphaseHandle()) continue;  // parked: out of the broadphase
    btVector3 minA, maxA, minB, maxB;
    a.broadphase.getAabb(oa.getBroadphaseHandle(), minA, maxA);
    b.broadphase.getAabb(ob.getBroadphaseHandle(), minB, maxB);
    ASSERT_EQ(minA, minB) << "object " << i;
    ASSERT_EQ(maxA, maxB) << "object " << i;
  }
}

TEST(MovingObjectsWorldTest, StepsExactlyAsBulletsOwnWorldWhileObjectsComeAndGo) {
  Scene<btDiscreteDynamicsWorld> bullet;
  Scene<MovingObjectsWorld> ours;
  for (int step = 0; step < 400; ++step) {
    if (step == 100 || step == 150) {
      // Still crates leave, so that Bullet fills their places with the last objects.
      bullet.Remove(bullet.statics, 5);
      ours.Remove(ours.statics, 5);
      bullet.Remove(bullet.statics, 1);
      ours.Remove(ours.statics, 1);
    }
    if (step == 120) {
      bullet.world.removeRigidBody(bullet.bodies[3].get());
      ours.world.removeRigidBody(ours.bodies[3].get());
      bullet.AddBody(btVector3(2, 4, 3));
      ours.AddBody(btVector3(2, 4, 3));
      bullet.AddStatic(bullet.crate, btVector3(2, 0.5f, 3), true);
      ours.AddStatic(ours.crate, btVector3(2, 0.5f, 3), true);
    }
    if (step == 200) {
      // A body leaves through removeCollisionObject, which Bullet passes on to removeRigidBody.
      bullet.world.removeCollisionObject(bullet.bodies[0].get());
      ours.world.removeCollisionObject(ours.bodies[0].get());
    }
    bullet.Step(step);
    ours.Step(step);
    ExpectSame(bullet, ours, step);
  }
  // Something fell asleep on the way, or the islands were never put to the test.
  int sleeping = 0;
  for (const auto& body : ours.bodies) sleeping += body->isInWorld() && !body->isActive() ? 1 : 0;
  EXPECT_GT(sleeping, 0);
}

// Parked objects leave Bullet's trees and come back, under their old ids and without
// changing when Bullet sweeps pairs that came apart. The trees are shaped otherwise, so
// pairs that begin in one query (a body landing on two crates at once) may be found in
// another order; here each query begins one pair at most, and steps stay bit-identical.
TEST(MovingObjectsWorldTest, StepsExactlyAsBulletsOwnWorldWithFarStillObjectsParked) {
  Scene<btDiscreteDynamicsWorld> bullet(true);
  Scene<MovingObjectsWorld> ours(true, true);
  const auto parkedPad = [&] { return ours.world.IsParked(*ours.statics[0]); };
  const auto teleport = [&](size_t body, const btVector3& to) {
    for (btRigidBody* b : {bullet.bodies[body].get(), ours.bodies[body].get()}) {
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), to));
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
      b->activate(true);
    }
  };
  for (int step = 0; step < 400; ++step) {
    // A body thrown onto the far pad beside its crates, and later back home: what it falls
    // on comes back in time, and leaves again once Bullet has swept its pairs.
    if (step == 40) teleport(4, btVector3(4.5f, 3, 303));
    if (step == 150) teleport(4, btVector3(15, 3, 12));
    if (step == 20 || step == 240) {
      EXPECT_TRUE(parkedPad()) << "nothing that moves is near the pad, step " << step;
      EXPECT_EQ(ours.world.ParkedCount(), 9) << "the pad and its crates";
    }
    if (step == 41 || step == 251) {
      EXPECT_FALSE(parkedPad()) << "something is on its way to the pad, step " << step;
    }
    // The mover teleports onto the pad and sweeps along its crates for a while.
    if (step >= 250 && step < 320) {
      for (btRigidBody* mover : {bullet.mover.get(), ours.mover.get()}) {
        const float x = -6 + 0.1f * static_cast<float>(step - 250);
        mover->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.5f, 303)));
      }
      bullet.world.stepSimulation(1.0f / 50, 0);
      ours.world.UpdateParking();
      ours.world.stepSimulation(1.0f / 50, 0);
    } else {
      bullet.Step(step);
      ours.Step(step);
    }
    ExpectSame(bullet, ours, step);
  }
}

TEST(MovingObjectsWorldTest, WalksOnlyWhatCanMove) {
  Scene<MovingObjectsWorld> scene;
  // 13 bodies, the mover and the 6 crates left awake; the slab and 34 crates asleep are not walked.
  EXPECT_EQ(scene.world.Walked().size(), 13u + 1u + 6u);
  const std::vector<btCollisionObject*>& walked = scene.world.Walked();
  for (size_t i = 1; i < walked.size(); ++i) {
    EXPECT_LT(walked[i - 1]->getWorldArrayIndex(), walked[i]->getWorldArrayIndex());
  }
  scene.world.removeRigidBody(scene.mover.get());
  scene.Remove(scene.statics, 0);
  EXPECT_EQ(scene.world.Walked().size(), 13u + 6u);
  for (size_t i = 1; i < scene.world.Walked().size(); ++i) {
    EXPECT_LT(scene.world.Walked()[i - 1]->getWorldArrayIndex(), scene.world.Walked()[i]->getWorldArrayIndex());
  }
}

}  // namespace
}  // namespace lv

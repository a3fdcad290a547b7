#pragma once
// MovingObjectsWorld: the Bullet dynamics world that PhysicsWorld steps. Bullet's step walks
// every collision object several times (boxes, kinematic velocities, island tags), so a
// long level would pay for each of its still shapes every step. This world keeps a list of
// the objects that can move and walks only those, in the order of Bullet's own object
// array, so that a step gives exactly what Bullet's own would.
//
// A static object that joins asleep is taken to stay still and asleep (its box is
// refreshed by whoever moves it, through RefreshBox); any other object, and every static
// one that joins awake, is walked each step.
//
// With parking on, the broadphase need not hold the whole level either: still objects far
// from everything that moves wait outside it (see StillObjectParking). Private to the
// physics library.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/StillObjectParking.h"

namespace lv {

class MovingObjectsWorld final : public btDiscreteDynamicsWorld {
 public:
  MovingObjectsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration);
  ~MovingObjectsWorld() override;

  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;
  /// Bullet's ray through the broadphase, then through the parked objects under the ray.
  void rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const override;

  /// The objects a step walks, in the order of Bullet's object array.
  const std::vector<btCollisionObject*>& Walked();

  /// Turns parking on for the still objects that join from now on.
  void EnableParking();
  /// Parks and brings back still objects by where the walked objects are now. Call it after
  /// placing things by code and before the step.
  void UpdateParking();
  /// Refreshes `object`'s box after code moved it (a still object is also filed anew).
  void RefreshBox(btCollisionObject& object);
  bool IsParked(const btCollisionObject& object) const;
  int ParkedCount() const;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  /// Bullet's island bookkeeping over the walked objects only.
  class Islands final : public btSimulationIslandManager {
   public:
    explicit Islands(MovingObjectsWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

   private:
    MovingObjectsWorld& world_;
  };

  void Forget(btCollisionObject* object);

  static constexpr int kReservedMovingBodies = 64;

  btDbvtBroadphase& broadphase_;
  Islands islands_{*this};
  std::vector<btCollisionObject*> walked_;
  bool sorted_ = true;  // walked_ is in the order of the object array

  std::unique_ptr<StillObjectParking> parking_;  // while parking is on
};

}  // namespace lv

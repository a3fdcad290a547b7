#pragma once
// MovingObjectsWorld: the Bullet dynamics world that PhysicsWorld steps. Bullet's step walks
// every collision object several times (boxes, kinematic velocities, island tags), so a
// long level would pay for each of its still shapes every step. This world keeps a list of
// the objects that can move and walks only those, in the order of Bullet's own object
// array, so that a step gives exactly what Bullet's own would.
//
// A static object that joins asleep is taken to stay still and asleep (its box is
// refreshed by whoever moves it, as PhysicsWorld does); any other object, and every
// static one that joins awake, is walked each step. Private to the physics library.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace lv {

class MovingObjectsWorld final : public btDiscreteDynamicsWorld {
 public:
  MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration);
  ~MovingObjectsWorld() override;

  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

  /// The objects a step walks, in the order of Bullet's object array.
  const std::vector<btCollisionObject*>& Walked();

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

  Islands islands_{*this};
  std::vector<btCollisionObject*> walked_;
  bool sorted_ = true;  // walked_ is in the order of the object array
};

}  // namespace lv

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
// The broadphase, too, need not hold the whole level: with parking on, still objects are
// filed on a grid of the ground, and those in cells that nothing which can move is near
// are parked, taken out of the broadphase, so that its trees (which every moving box and
// every ray walks) hold what is about the moving objects, however long the level. Before
// each step UpdateParking brings back the objects that a walked object could reach within
// the step, with their old filters, boxes and ids (so a pair keeps Bullet's order of its
// two sides, and Bullet sweeps pairs that came apart when it would have); rays look at
// parked objects on their own. The trees are shaped otherwise than Bullet's own, so pairs
// that begin in one query (a body landing on two crates at once) may be found in another
// order. Very large objects (a whole road) are never parked. Sweeps and contact tests see
// only the broadphase. Private to the physics library.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
  void EnableParking() { parking_ = true; }
  /// Parks and brings back still objects by where the walked objects are now. Call it after
  /// placing things by code and before the step.
  void UpdateParking();
  /// Refreshes `object`'s box after code moved it (a still object is also filed anew).
  void RefreshBox(btCollisionObject& object);
  bool IsParked(const btCollisionObject& object) const;
  int ParkedCount() const { return parked_; }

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

  /// A rectangle of grid cells, both corners included.
  struct CellRect {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const CellRect&) const = default;
    bool Holds(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    int Cells() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
  };
  /// A still object on the grid: the cells it lies in, how many of them are near, and
  /// while it is parked, its broadphase entry as it was (filters, box, pair order).
  struct Filed {
    btCollisionObject* object = nullptr;
    CellRect cells;
    int nearCells = 0;
    btBroadphaseProxy standIn;
    uint32_t rayMark = 0;  // the last ray that looked at it
  };

  void Forget(btCollisionObject* object);
  static int CellAt(btScalar at);  // the cell across one axis
  static CellRect CellsOf(const btVector3& min, const btVector3& max);
  static int64_t Key(int x, int z) { return (int64_t{x} << 32) | static_cast<uint32_t>(z); }
  bool IsNear(int x, int z) const;
  /// Files a still object under the cells of its box; false when it is too large to park.
  bool File(Filed& filed);
  void Unfile(Filed& filed);
  void Park(Filed& filed);
  void Unpark(Filed& filed);
  void LeaveParkedCells(Filed& filed);
  void ChangeNearCells(Filed& filed, int change);  // parks or brings back as it comes to 0 or leaves it
  void UpdateNear();
  /// Counts the cells that `to` takes in (or, with -1, lets go) and `from` did not.
  void CountCells(const CellRect& from, const CellRect& to, int change);
  void RayThroughParked(const btVector3& from, const btVector3& to, RayResultCallback& callback) const;

  btDbvtBroadphase& broadphase_;
  Islands islands_{*this};
  std::vector<btCollisionObject*> walked_;
  bool sorted_ = true;  // walked_ is in the order of the object array

  bool parking_ = false;
  int parked_ = 0;
  std::unordered_map<const btCollisionObject*, std::unique_ptr<Filed>> filed_;
  std::unordered_map<int64_t, std::vector<Filed*>> cells_;        // every filed object by cell
  std::unordered_map<int64_t, std::vector<Filed*>> parkedCells_;  // the parked ones
  /// How many reaches take a cell in, and grown by a cell, keep it; near from the first
  /// until none keeps it.
  struct NearCount {
    int reach = 0, keep = 0;
    bool near = false;
  };
  std::unordered_map<int64_t, NearCount> near_;
  std::vector<CellRect> reach_;   // what the walked objects reached at the last update
  std::vector<CellRect> scratch_;
  std::vector<int64_t> came_, left_;
  // Far but still in the broadphase (joined or moved there, or with a pair Bullet has yet
  // to sweep): parked at the next update if still far then.
  std::vector<const btCollisionObject*> toPark_, parkingNow_;
  CellRect bounds_;  // of every cell anything was filed in
  mutable uint32_t rays_ = 0;
};

}  // namespace lv

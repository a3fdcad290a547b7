#pragma once
// StillObjectParking: keeps a Bullet world's broadphase from holding the whole level. Still
// objects (static and asleep, never walked by the step) are filed on a grid of the ground,
// and those in cells that nothing which can move is near are parked: taken out of Bullet's
// tree broadphase, so that its trees, which every moving box and every ray walks, hold what
// is about the moving objects, however long the level.
//
// Before each step Update brings back the objects that a walked object could reach within
// the step, with their old filters, boxes and ids (so a pair keeps Bullet's order of its
// two sides, and Bullet sweeps pairs that came apart when it would have); rays look at
// parked objects on their own. The trees are shaped otherwise than Bullet's own, so pairs
// that begin in one query (a body landing on two crates at once) may be found in another
// order. Very large objects (a whole road) are never parked. Sweeps and contact tests see
// only the broadphase. Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lv {

class StillObjectParking {
 public:
  StillObjectParking(btCollisionWorld& world, btDbvtBroadphase& broadphase);

  /// Files a still object that joined the world (one too large to park is left alone).
  void Join(btCollisionObject& object);
  /// Forgets an object about to leave the world.
  void Leave(btCollisionObject& object);
  /// Refreshes the box of a filed object that code moved and files it anew; false when the
  /// object is not filed here.
  bool Moved(btCollisionObject& object);
  /// Parks and brings back still objects by where the `walked` objects are now.
  void Update(const std::vector<btCollisionObject*>& walked);
  /// Casts the ray through the parked objects under it, short of what `callback` has hit.
  void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) const;

  bool IsParked(const btCollisionObject& object) const;
  int ParkedCount() const { return parked_; }

 private:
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

  /// How many reaches take a cell in, and grown by a cell, keep it; near from the first
  /// until none keeps it.
  struct NearCount {
    int64_t key = 0;
    int reach = 0, keep = 0;
    bool near = false;
  };

  using CellLists = std::unordered_map<int64_t, std::vector<Filed*>>;

  static int CellAt(btScalar at);  // the cell across one axis
  static CellRect CellsOf(const btVector3& min, const btVector3& max);
  static int64_t Key(int x, int z) { return (int64_t{x} << 32) | static_cast<uint32_t>(z); }
  bool IsNear(int x, int z) const;
  /// Files a still object under the cells of its box; false when it is too large to park.
  bool File(Filed& filed);
  void Unfile(Filed& filed);
  /// Takes `filed` off the lists of its cells.
  static void TakeOut(CellLists& lists, Filed& filed);
  void Park(Filed& filed);
  void Unpark(Filed& filed);
  void ChangeNearCells(Filed& filed, int change);  // parks or brings back as it comes to 0 or leaves it
  void UpdateNear(const std::vector<btCollisionObject*>& walked);
  /// Counts the cells that `to` takes in (or, with -1, lets go) and `from` did not.
  void CountCells(const CellRect& from, const CellRect& to, int change);

  btCollisionWorld& world_;
  btDbvtBroadphase& broadphase_;
  int parked_ = 0;
  std::unordered_map<const btCollisionObject*, std::unique_ptr<Filed>> filed_;
  CellLists cells_;        // every filed object by cell
  CellLists parkedCells_;  // the parked ones
  std::vector<NearCount> near_;  // by key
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

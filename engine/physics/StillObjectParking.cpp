#include "engine/physics/StillObjectParking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lv {

namespace {

// The grid still objects are filed on, in units across the ground (x and z). A ray looks
// at the parked objects of the cells it passes over, so cells hold a handful even where
// still objects stand close together.
constexpr float kCell = 8;
// How far a walked object's box reaches for parking: farther than anything moves in a step.
constexpr float kReach = 8;
// A still object wider or longer than this is never parked (it would lie in many cells).
constexpr float kLargest = 4 * kCell;
// Reaches of walked objects close together are taken as one rectangle up to this many cells.
constexpr int kMergedCells = 64;
// Room for the counts of this many cells about the moving objects, and for this many
// reaches and objects waiting to be parked.
constexpr size_t kNearCellsKept = 512;
constexpr size_t kReachesKept = 64;

}  // namespace

StillObjectParking::StillObjectParking(btCollisionWorld& world, btDbvtBroadphase& broadphase)
    : world_(world), broadphase_(broadphase) {
  // Room kept from step to step, so that following the moving objects allocates nothing.
  near_.reserve(kNearCellsKept);
  came_.reserve(kNearCellsKept);
  left_.reserve(kNearCellsKept);
  reach_.reserve(kReachesKept);
  scratch_.reserve(kReachesKept);
  toPark_.reserve(kReachesKept);
  parkingNow_.reserve(kReachesKept);
}

void StillObjectParking::Join(btCollisionObject& object) {
  auto filed = std::make_unique<Filed>();
  filed->object = &object;
  if (!File(*filed)) return;
  // Parked at the next update if it is still far then: whatever it meets as it joins, it
  // meets as in Bullet's own world.
  if (filed->nearCells == 0) toPark_.push_back(&object);
  filed_.emplace(&object, std::move(filed));
}

void StillObjectParking::Leave(btCollisionObject& object) {
  const auto at = filed_.find(&object);
  if (at == filed_.end()) return;
  Filed& filed = *at->second;
  if (!object.getBroadphaseHandle()) {
    --parked_;  // Bullet leaves an object without an entry as it is
    TakeOut(parkedCells_, filed);
  }
  Unfile(filed);
  filed_.erase(at);
  if (filed_.empty()) {
    // A level left: the lists of its cells go with it.
    cells_.clear();
    parkedCells_.clear();
  }
}

int StillObjectParking::CellAt(btScalar at) {
  // Far out (or not a number) is taken as the edge of a grid that an int can count.
  constexpr btScalar kEdge = 1e9f;
  btScalar cells = at / kCell;
  if (!(cells > -kEdge)) cells = -kEdge;
  if (!(cells < kEdge)) cells = kEdge;
  const int cell = static_cast<int>(cells);
  return cells < static_cast<btScalar>(cell) ? cell - 1 : cell;
}

StillObjectParking::CellRect StillObjectParking::CellsOf(const btVector3& min, const btVector3& max) {
  return {CellAt(min.x()), CellAt(min.z()), CellAt(max.x()), CellAt(max.z())};
}

bool StillObjectParking::IsNear(int x, int z) const {
  const int64_t key = Key(x, z);
  const auto at = std::lower_bound(near_.begin(), near_.end(), key,
                                   [](const NearCount& cell, int64_t k) { return cell.key < k; });
  return at != near_.end() && at->key == key && at->near;
}

bool StillObjectParking::IsParked(const btCollisionObject& object) const {
  return filed_.count(&object) != 0 && !object.getBroadphaseHandle();
}

bool StillObjectParking::File(Filed& filed) {
  const btBroadphaseProxy* entry = filed.object->getBroadphaseHandle();
  const btBroadphaseProxy& box = entry ? *entry : filed.standIn;
  const btVector3 size = box.m_aabbMax - box.m_aabbMin;
  if (!(size.x() <= kLargest && size.z() <= kLargest)) return false;
  filed.cells = CellsOf(box.m_aabbMin, box.m_aabbMax);
  filed.nearCells = 0;
  for (int x = filed.cells.x0; x <= filed.cells.x1; ++x) {
    for (int z = filed.cells.z0; z <= filed.cells.z1; ++z) {
      std::vector<Filed*>& here = cells_[Key(x, z)];
      here.push_back(&filed);
      // Room for all of them parked, made as they are filed, not as they are parked.
      parkedCells_[Key(x, z)].reserve(here.size());
      if (IsNear(x, z)) ++filed.nearCells;
    }
  }
  if (bounds_.Cells() <= 0) {
    bounds_ = filed.cells;
  } else {
    bounds_ = {std::min(bounds_.x0, filed.cells.x0), std::min(bounds_.z0, filed.cells.z0),
               std::max(bounds_.x1, filed.cells.x1), std::max(bounds_.z1, filed.cells.z1)};
  }
  return true;
}

void StillObjectParking::Unfile(Filed& filed) {
  TakeOut(cells_, filed);
  filed.cells = CellRect{};
}

void StillObjectParking::TakeOut(CellLists& lists, Filed& filed) {
  // An emptied list stays, room and all, for the objects parked there again as the moving
  // ones go on: parking then allocates nothing from frame to frame.
  for (int x = filed.cells.x0; x <= filed.cells.x1; ++x) {
    for (int z = filed.cells.z0; z <= filed.cells.z1; ++z) std::erase(lists.find(Key(x, z))->second, &filed);
  }
}

void StillObjectParking::Park(Filed& filed) {
  btBroadphaseProxy* entry = filed.object->getBroadphaseHandle();
  // An object far from everything that moves has no pairs, but one left over from a move
  // that Bullet has not swept away yet is left for Bullet to sweep: the object waits.
  const btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    if (pairs[i].m_pProxy0 == entry || pairs[i].m_pProxy1 == entry) {
      toPark_.push_back(filed.object);
      return;
    }
  }
  filed.standIn = btBroadphaseProxy(entry->m_aabbMin, entry->m_aabbMax, filed.object, entry->m_collisionFilterGroup,
                                    entry->m_collisionFilterMask);
  filed.standIn.m_uniqueId = entry->m_uniqueId;
  // Leaving, like coming back, must not change when Bullet sweeps its pairs.
  const bool sweep = broadphase_.m_needcleanup;
  broadphase_.destroyProxy(entry, world_.getDispatcher());
  broadphase_.m_needcleanup = sweep;
  filed.object->setBroadphaseHandle(nullptr);
  ++parked_;
  for (int x = filed.cells.x0; x <= filed.cells.x1; ++x) {
    for (int z = filed.cells.z0; z <= filed.cells.z1; ++z) parkedCells_[Key(x, z)].push_back(&filed);
  }
}

void StillObjectParking::Unpark(Filed& filed) {
  // Pairs are ordered by the entries' ids, so the object comes back under the id it had:
  // Bullet's tree broadphase gives a new entry the id after its count.
  const int count = broadphase_.m_gid;
  broadphase_.m_gid = filed.standIn.m_uniqueId - 1;
  // Bullet counts every box the new entry overlaps, still ones too, as a new pair, and
  // sweeps that many pairs at its next step: only pairs really made may count, as they
  // would have when the other side moved onto this object.
  const int newPairs = broadphase_.m_newpairs;
  const bool sweep = broadphase_.m_needcleanup;
  const int pairs = broadphase_.getOverlappingPairCache()->getNumOverlappingPairs();
  const btBroadphaseProxy& was = filed.standIn;
  filed.object->setBroadphaseHandle(broadphase_.createProxy(was.m_aabbMin, was.m_aabbMax,
                                                            filed.object->getCollisionShape()->getShapeType(),
                                                            filed.object, was.m_collisionFilterGroup,
                                                            was.m_collisionFilterMask, world_.getDispatcher()));
  const int made = broadphase_.getOverlappingPairCache()->getNumOverlappingPairs() - pairs;
  broadphase_.m_gid = count;
  broadphase_.m_newpairs = newPairs + made;
  broadphase_.m_needcleanup = sweep || made > 0;
  --parked_;
  TakeOut(parkedCells_, filed);
}

void StillObjectParking::ChangeNearCells(Filed& filed, int change) {
  filed.nearCells += change;
  const bool parked = !filed.object->getBroadphaseHandle();
  if (parked && filed.nearCells > 0) Unpark(filed);
  if (!parked && filed.nearCells == 0) Park(filed);
}

bool StillObjectParking::Moved(btCollisionObject& object) {
  const auto at = filed_.find(&object);
  if (at == filed_.end()) return false;
  // Back in the broadphase for a moment, so that the box is Bullet's own for the new place
  // and the object meets at once whatever it was moved onto.
  Filed& filed = *at->second;
  if (!object.getBroadphaseHandle()) Unpark(filed);
  world_.updateSingleAabb(&object);
  Unfile(filed);
  if (!File(filed)) {
    filed_.erase(at);  // turned too large to park: it stays in the broadphase
    return true;
  }
  if (filed.nearCells == 0) toPark_.push_back(&object);
  return true;
}

void StillObjectParking::Update(const std::vector<btCollisionObject*>& walked) {
  if (!filed_.empty()) UpdateNear(walked);
  parkingNow_.swap(toPark_);
  toPark_.clear();
  for (const btCollisionObject* object : parkingNow_) {
    const auto at = filed_.find(object);
    if (at != filed_.end() && at->second->nearCells == 0 && object->getBroadphaseHandle()) Park(*at->second);
  }
  parkingNow_.clear();
}

void StillObjectParking::UpdateNear(const std::vector<btCollisionObject*>& walked) {
  // What the walked objects can reach from where they are now (code may have moved them far
  // since the last step): one rectangle about them all while they keep together, as a
  // runner and what it carries do, else one about each.
  scratch_.clear();
  const btVector3 margin(kReach, kReach, kReach);
  CellRect all;
  for (const btCollisionObject* object : walked) {
    btVector3 low, high;
    const btBroadphaseProxy* entry = object->getBroadphaseHandle();
    if (entry && !object->isActive()) {
      // Asleep: the step leaves its box as it is, and so does Bullet's broadphase.
      low = entry->m_aabbMin;
      high = entry->m_aabbMax;
    } else {
      object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
    }
    const CellRect reach = CellsOf(low - margin, high + margin);
    all = scratch_.empty() ? reach
                           : CellRect{std::min(all.x0, reach.x0), std::min(all.z0, reach.z0),
                                      std::max(all.x1, reach.x1), std::max(all.z1, reach.z1)};
    scratch_.push_back(reach);
  }
  if (!scratch_.empty() && all.Cells() <= kMergedCells) scratch_.assign(1, all);
  if (scratch_ == reach_) return;

  // A cell is near from when a reach takes it in until no reach grown by a cell all round
  // does (so that a walked object going to and fro over a cell's edge does not park and
  // bring back the same objects again and again). Only the reaches that changed are
  // counted anew: all that is taken in first, then all that is let go, and objects are
  // brought back before others are parked, so that one lying over a cell that left and
  // one that came stays in the broadphase with its pairs.
  came_.clear();
  left_.clear();
  const size_t count = std::max(reach_.size(), scratch_.size());
  const auto at = [](const std::vector<CellRect>& rects, size_t i) { return i < rects.size() ? rects[i] : CellRect{}; };
  for (size_t i = 0; i < count; ++i) {
    if (at(reach_, i) != at(scratch_, i)) CountCells(at(reach_, i), at(scratch_, i), +1);
  }
  for (size_t i = 0; i < count; ++i) {
    if (at(reach_, i) != at(scratch_, i)) CountCells(at(scratch_, i), at(reach_, i), -1);
  }
  reach_ = scratch_;  // copied, so that both keep their room
  const auto visit = [this](int64_t key, int change) {
    const auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    for (Filed* filed : cell->second) ChangeNearCells(*filed, change);
  };
  for (const int64_t key : came_) visit(key, +1);
  for (const int64_t key : left_) visit(key, -1);
}

void StillObjectParking::CountCells(const CellRect& from, const CellRect& to, int change) {
  // The cells of `to`, grown by one for the keep count, that `from` does not hold.
  const auto grown = [](const CellRect& r) { return r.Cells() > 0 ? CellRect{r.x0 - 1, r.z0 - 1, r.x1 + 1, r.z1 + 1} : r; };
  const CellRect fromKept = grown(from), toKept = grown(to);
  for (int x = toKept.x0; x <= toKept.x1; ++x) {
    for (int z = toKept.z0; z <= toKept.z1; ++z) {
      const bool kept = !fromKept.Holds(x, z), reached = to.Holds(x, z) && !from.Holds(x, z);
      if (!kept && !reached) continue;
      const int64_t key = Key(x, z);
      auto at = std::lower_bound(near_.begin(), near_.end(), key,
                                 [](const NearCount& cell, int64_t k) { return cell.key < k; });
      if (at == near_.end() || at->key != key) at = near_.insert(at, NearCount{key});
      NearCount& near = *at;
      if (kept) near.keep += change;
      if (reached) near.reach += change;
      if (change > 0 && reached && !near.near) {
        near.near = true;
        came_.push_back(key);
      } else if (change < 0 && near.keep == 0) {
        if (near.near) left_.push_back(key);
        near_.erase(at);
      }
    }
  }
}

void StillObjectParking::RayTest(const btVector3& from, const btVector3& to,
                                 btCollisionWorld::RayResultCallback& callback) const {
  if (parked_ == 0) return;
  // Only the part of the ray short of what it has hit so far can hold a nearer hit, and only
  // the part over filed cells (fractions of the ray, clipped across x and z).
  const btVector3 delta = to - from;
  btScalar first = 0, last = callback.m_closestHitFraction;
  const auto clip = [&](btScalar start, btScalar along, int lowCell, int highCell) {
    const btScalar low = static_cast<btScalar>(lowCell) * kCell, high = static_cast<btScalar>(highCell + 1) * kCell;
    if (along == 0) return start >= low && start <= high;
    btScalar enter = (low - start) / along, leave = (high - start) / along;
    if (enter > leave) std::swap(enter, leave);
    first = std::max(first, enter);
    last = std::min(last, leave);
    return first <= last;
  };
  if (!clip(from.x(), delta.x(), bounds_.x0, bounds_.x1) || !clip(from.z(), delta.z(), bounds_.z0, bounds_.z1)) return;
  const btVector3 start = from + delta * first, end = from + delta * last;
  btVector3 low = start, high = start;
  low.setMin(end);
  high.setMax(end);
  const uint32_t mark = ++rays_;
  btTransform fromPlace, toPlace;  // made for the first object the ray is cast against
  bool placed = false;
  const btVector3 pad(1e-3f, 1e-3f, 1e-3f);
  // Only cells that hold parked objects are listed: a ray about the moving objects, as a
  // ground probe is, finds none.
  const auto look = [&](int x, int z) {
    const auto at = parkedCells_.find(Key(x, z));
    if (at == parkedCells_.end()) return;
    for (Filed* filed : at->second) {
      if (filed->rayMark == mark) continue;
      filed->rayMark = mark;
      const btBroadphaseProxy& entry = filed->standIn;
      if (!TestAabbAgainstAabb2(low, high, entry.m_aabbMin, entry.m_aabbMax) ||
          !callback.needsCollision(&filed->standIn)) {
        continue;
      }
      btScalar nearest = callback.m_closestHitFraction;
      btVector3 normal;
      if (!btRayAabb(from, to, entry.m_aabbMin - pad, entry.m_aabbMax + pad, nearest, normal)) continue;
      if (!placed) {
        fromPlace = btTransform(btMatrix3x3::getIdentity(), from);
        toPlace = btTransform(btMatrix3x3::getIdentity(), to);
        placed = true;
      }
      btCollisionWorld::rayTestSingle(fromPlace, toPlace, filed->object, filed->object->getCollisionShape(),
                    filed->object->getWorldTransform(), callback);
    }
  };
  // The cells under that part, in order along the ray, until a cell starts beyond the
  // nearest hit.
  int x = std::clamp(CellAt(start.x()), bounds_.x0, bounds_.x1), z = std::clamp(CellAt(start.z()), bounds_.z0, bounds_.z1);
  const int endX = std::clamp(CellAt(end.x()), bounds_.x0, bounds_.x1);
  const int endZ = std::clamp(CellAt(end.z()), bounds_.z0, bounds_.z1);
  const int stepX = delta.x() > 0 ? 1 : -1, stepZ = delta.z() > 0 ? 1 : -1;
  const btScalar never = std::numeric_limits<btScalar>::infinity();
  // Fractions of the ray at which it crosses into the next cell across x and across z.
  btScalar nextX = delta.x() != 0 ? (static_cast<btScalar>(x + (stepX > 0)) * kCell - from.x()) / delta.x() : never;
  btScalar nextZ = delta.z() != 0 ? (static_cast<btScalar>(z + (stepZ > 0)) * kCell - from.z()) / delta.z() : never;
  const btScalar acrossX = delta.x() != 0 ? kCell / std::abs(delta.x()) : never;
  const btScalar acrossZ = delta.z() != 0 ? kCell / std::abs(delta.z()) : never;
  for (int left = std::abs(endX - x) + std::abs(endZ - z);; --left) {
    look(x, z);
    if (left == 0 || callback.m_closestHitFraction == 0) return;
    if (x != endX && (nextX < nextZ || z == endZ)) {
      if (nextX > callback.m_closestHitFraction) return;
      x += stepX;
      nextX += acrossX;
    } else {
      if (nextZ > callback.m_closestHitFraction) return;
      z += stepZ;
      nextZ += acrossZ;
    }
  }
}

}  // namespace lv

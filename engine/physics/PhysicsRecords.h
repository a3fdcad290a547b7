#pragma once
// Bullet-side bookkeeping of contact shapes and rigid bodies, private to the physics
// library (the public headers only forward-declare these records).
//
// Layout in Bullet:
//  - a rigid body is one btRigidBody whose outline is a compound of its solid convex shapes;
//  - every other shape has a collision object of its own: static shapes (no body), and the
//    trigger and concave shapes of a body ("satellites", which follow their object like a
//    kinematic body and count as part of the body for contacts).
// So a contact or ray hit names either a shape's own object, or a body's compound and the
// index of the child within it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace lv {

class ContactShape;
class RigidBody;
struct PhysicsBodyRecord;
struct PhysicsObjectWatch;

/// What a Bullet collision object's user index says its user pointer is.
enum PhysicsObjectKind : int { kShapeObject = 1, kBodyObject = 2 };

/// A rigid placement as last exchanged with Bullet.
struct PhysicsPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const PhysicsPose&) const = default;
};

struct PhysicsShapeRecord {
  ContactShape* shape = nullptr;
  uint32_t id = 0;                          // never reused within a world: keys contact pairs
  PhysicsBodyRecord* body = nullptr;        // the body whose outline this is part of, or null
  std::unique_ptr<btCollisionShape> bullet; // the outline at `scale`; null when the data made none
  // Own object (static, trigger or concave shape), in Bullet's world while `ownInWorld`.
  // Made once and made anew in place whenever the shape needs one again.
  std::unique_ptr<btCollisionObject> object;
  bool ownInWorld = false;
  bool outlineStale = false;                // the shape's data changed while it was away
  Vec3 scale{1};                            // world scale the outline was built at
  PhysicsPose pose;                         // last pushed world placement (centre included)
  int childIndex = -1;                      // position in the body's compound, else -1
  size_t slot = 0;                          // position in the world's shape list
  PhysicsObjectWatch* watch = nullptr;      // the watch on the shape's object
};

// A record stays with its component from the first join until the component is destroyed:
// while the component is away (disabled or inactive) the world keeps it aside, Bullet objects,
// outline and lists' room included, so that joining again allocates nothing.

struct PhysicsBodyRecord {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // emptied and filled again by each rebuild
  std::unique_ptr<btRigidBody> rigid;         // made anew in place at each join
  std::vector<PhysicsShapeRecord*> children;  // compound children, in compound order
  std::vector<ContactShape*> shapes;          // the whole outline (children and satellites)
  std::vector<PhysicsShapeRecord*> records;   // same as `shapes`, as records
  PhysicsPose pose;                           // last pushed or written back placement
  Vec3 velocityBeforeStep{0};                 // what contacts of the step report
  bool kinematic = false;                     // as added to Bullet
  size_t slot = 0;
  PhysicsObjectWatch* watch = nullptr;        // the watch on the body's object
};

/// The world's ear on one scene object that has shapes or a body in it: told of the
/// object's placement changes, it queues itself once for the next sync.
struct PhysicsObjectWatch final : PlacementObserver {
  SceneObject* object = nullptr;
  PhysicsBodyRecord* body = nullptr;
  std::vector<PhysicsShapeRecord*> shapes;
  std::vector<PhysicsObjectWatch*>* queue = nullptr;
  bool queued = false;

  void OnPlacementChanged(SceneObject&) override {
    if (queued) return;
    queued = true;
    queue->push_back(this);
  }
};

}  // namespace lv

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/physics/ContactShape.h"
#include "engine/physics/MovingObjectsWorld.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/render/Mesh.h"

namespace lv {

namespace {

// Bullet's memory comes from the pool from the program's start, before anything of
// Bullet's is made (the pool must serve every block it is handed back).
[[maybe_unused]] const bool kBulletPooled = (BulletBlockPool::Install(), true);

// A manifold point this close (or closer) starts a contact; the pair then keeps touching
// for as long as Bullet keeps any point between them, so resting contacts that hover
// around zero distance are not reported again and again.
constexpr float kContactOffset = 0.01f;
// What an infinite ray length is taken as (Bullet needs an end point).
constexpr float kLongestRay = 100000.0f;

PhysicsShapeRecord* ShapeOf(const btCollisionObject* object) {
  return object->getUserIndex() == kShapeObject ? static_cast<PhysicsShapeRecord*>(object->getUserPointer())
                                                : nullptr;
}

PhysicsBodyRecord* BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == kBodyObject) return static_cast<PhysicsBodyRecord*>(object->getUserPointer());
  if (PhysicsShapeRecord* shape = ShapeOf(object)) return shape->body;
  return nullptr;
}

/// The shape a contact or ray hit names: a shape's own object, or a compound child by index.
PhysicsShapeRecord* ResolveShape(const btCollisionObject* object, int childIndex) {
  if (PhysicsShapeRecord* shape = ShapeOf(object)) return shape;
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<PhysicsBodyRecord*>(object->getUserPointer());
  if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size())) {
    return body->children[static_cast<size_t>(childIndex)];
  }
  return body->children.size() == 1 ? body->children.front() : nullptr;
}

// Keeps apart what the contact rule keeps apart: on top of the group and mask test, two
// parts of the same body never meet.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
      return false;
    }
    const PhysicsBodyRecord* bodyA = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsBodyRecord* bodyB = BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return bodyA == nullptr || bodyA != bodyB;
  }
};

uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

bool InMask(uint32_t mask, const ContactShape& shape) {
  return (mask >> static_cast<uint32_t>(shape.Owner().Layer())) & 1u;
}

/// Takes a record out of a list of records that know their place in it (the last one
/// fills the hole).
template <class Record>
std::unique_ptr<Record> TakeOut(std::vector<std::unique_ptr<Record>>& list, Record& record) {
  const size_t slot = record.slot;
  std::swap(list[slot], list.back());
  list[slot]->slot = slot;
  std::unique_ptr<Record> taken = std::move(list.back());
  list.pop_back();
  return taken;
}

template <class Record>
Record& PutIn(std::vector<std::unique_ptr<Record>>& list, std::unique_ptr<Record> record) {
  record->slot = list.size();
  list.push_back(std::move(record));
  return *list.back();
}

/// A record for a component's first join. Both lists of such records get room for every
/// record there is, so that a component leaving or coming back never grows them mid-frame.
template <class Record>
std::unique_ptr<Record> NewRecord(std::vector<std::unique_ptr<Record>>& joined,
                                  std::vector<std::unique_ptr<Record>>& kept) {
  const size_t all = joined.size() + kept.size() + 1;
  for (std::vector<std::unique_ptr<Record>>* list : {&joined, &kept}) {
    if (list->capacity() < all) list->reserve(std::max(all, 2 * list->capacity()));
  }
  return std::make_unique<Record>();
}

/// Makes `object` anew where it is, exactly as a newly made one.
template <class T, class... Args>
void MakeAnew(T& object, Args&&... args) {
  std::destroy_at(&object);
  std::construct_at(&object, std::forward<Args>(args)...);
}

}  // namespace

struct PhysicsWorld::Impl {
  // Bullet's parts; the world is declared last so that it goes first.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  MovingObjectsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;

  std::vector<std::unique_ptr<PhysicsShapeRecord>> shapes;
  std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;
  // The records of components away from the world, kept for their next join.
  std::vector<std::unique_ptr<PhysicsShapeRecord>> keptShapes;
  std::vector<std::unique_ptr<PhysicsBodyRecord>> keptBodies;
  uint32_t nextShapeId = 1;
  // Pairs touching, contacts beginning in one step, components of one object.
  static constexpr size_t kReservedPairs = 256, kReservedBegins = 32, kReservedReceivers = 16;
  // Shapes of one body or one object that its records and watch have room for from the start.
  static constexpr size_t kReservedParts = 4;
  std::vector<uint64_t> touching;     // pairs touching after the last step, sorted
  std::vector<uint64_t> nowTouching;  // scratch of the step being evaluated
  // One watch per object with shapes or a body in the world; those told of a placement
  // change since the last sync; and the lists one sync works through.
  using WatchMap = std::unordered_map<const SceneObject*, std::unique_ptr<PhysicsObjectWatch>>;
  WatchMap watches;
  // Watches let go with their map entries, handed to the next objects that join: a piece
  // of the level that comes and goes (a pooled one) then makes no entry and no watch.
  static constexpr size_t kSpareWatches = 32;
  std::vector<WatchMap::node_type> spareWatches;
  // Kept from call to call, so that a body joining or leaving allocates nothing.
  std::vector<ContactShape*> claimed;
  std::vector<PhysicsShapeRecord*> orphans;
  std::vector<PhysicsBodyRecord*> losers, gainers;
  std::vector<PhysicsObjectWatch*> moved, syncing;
  std::vector<PhysicsBodyRecord*> rebuild, rebounded;
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // outlines replaced during a sync
  uint64_t seenGeometryChanges = ~uint64_t{0};
  bool stepFollows = false;  // the sync under way is the one before a step
  int joinedSinceBalance = 0;  // objects that joined Bullet's broadphase since its trees were rebalanced
  int joinedAtStep = 0;        // joinedSinceBalance at the end of the last step
  int quietSteps = 0;          // steps in a row without joins since

  /// A contact that began in the step, held until every manifold has been read.
  struct Began {
    uint64_t key;  // the pair's, which orders the step's contacts by when their shapes joined
    Ref<ContactShape> a, b;
    bool trigger;
    Vec3 point, normalOnA;  // normal from b towards a
    Vec3 velocityA, velocityB;
  };
  std::vector<Began> began;
  // Kept from step to step, so that handing out contacts allocates nothing once warm.
  std::vector<Began> delivering;
  std::vector<Ref<Component>> receiversA, receiversB;

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Objects this world moves by code get their boxes refreshed on the spot, so the step
    // only needs to refresh the active bodies.
    world.setForceUpdateAllAabbs(false);
    // Still shapes far from every body wait outside the broadphase, so that what a step
    // and a ray walk does not grow with the level's length.
    world.EnableParking();
    // Room for the pairs and contacts of a crowded stretch (bride, veil, pick-ups,
    // obstacles), so that the first busy moment of a run does not grow the lists mid-frame.
    touching.reserve(kReservedPairs);
    nowTouching.reserve(kReservedPairs);
    began.reserve(kReservedBegins);
    delivering.reserve(kReservedBegins);
    receiversA.reserve(kReservedReceivers);
    receiversB.reserve(kReservedReceivers);
    spareWatches.reserve(kSpareWatches);
  }

  // ---- placement --------------------------------------------------------------------------

  static PhysicsPose ObjectPose(const SceneObject& object) { return {object.Position(), object.Rotation()}; }

  static PhysicsPose ShapePose(const ContactShape& shape) {
    const SceneObject& object = shape.Owner();
    return {object.TransformPoint(shape.Center()), object.Rotation()};
  }

  static Vec3 ShapeScale(const ContactShape& shape) {
    return glm::max(glm::abs(shape.Owner().LossyScale()), Vec3(kMinimumExtent));
  }

  static btTransform ToTransform(const PhysicsPose& pose) { return ToBullet(pose.position, pose.rotation); }

  static bool IsSolidChild(const PhysicsShapeRecord& record) {
    return record.bullet && !record.shape->IsTrigger() && !record.shape->IsConcave();
  }

  /// Builds the shape's outline at its current scale and hands back the one it replaces,
  /// which Bullet may still point to until the shape or its body has been placed anew.
  [[nodiscard]] std::unique_ptr<btCollisionShape> BuildOutline(PhysicsShapeRecord& record) {
    record.scale = ShapeScale(*record.shape);
    std::unique_ptr<btCollisionShape> previous = std::move(record.bullet);
    record.bullet = record.shape->CreateBulletShape(record.scale);
    return previous;
  }

  /// The enabled rigid body nearest up the hierarchy from `object` (itself included).
  static PhysicsBodyRecord* FindBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
      if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->record_) return body->record_;
    }
    return nullptr;
  }

  // ---- own collision objects --------------------------------------------------------------

  /// Wakes the sleeping bodies whose boxes overlap `object`'s, since Bullet would leave a
  /// body asleep in the air once what it rested on is gone.
  void WakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    for (const auto& body : bodies) {
      if (body->kinematic || body->rigid->isActive() || body->rigid.get() == &object) continue;
      btVector3 min, max;
      body->rigid->getAabb(min, max);
      if (TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax)) body->rigid->activate(true);
    }
  }

  void RemoveOwnObject(PhysicsShapeRecord& record) {
    if (!record.ownInWorld) return;
    WakeAround(*record.object);
    world.removeCollisionObject(record.object.get());
    record.ownInWorld = false;
  }

  /// Gives a shape the collision object of its own that its state calls for (or none).
  void RefreshOwnObject(PhysicsShapeRecord& record) {
    RemoveOwnObject(record);
    if (!record.bullet || (record.body && IsSolidChild(record))) return;
    if (record.object) {
      MakeAnew(*record.object);
    } else {
      record.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject* object = record.object.get();
    object->setCollisionShape(record.bullet.get());
    object->setUserPointer(&record);
    object->setUserIndex(kShapeObject);
    record.pose = ShapePose(*record.shape);
    object->setWorldTransform(ToTransform(record.pose));
    int flags = object->getCollisionFlags();
    if (record.shape->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group, mask;
    if (record.body) {
      // A satellite of a body: it moves with the body like a kinematic part of it.
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      object->setActivationState(DISABLE_DEACTIVATION);
      group = btBroadphaseProxy::KinematicFilter;
      mask = btBroadphaseProxy::AllFilter;
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Asleep, so that the step does not refresh its box every time; this world does
      // that when it moves the object.
      object->forceActivationState(ISLAND_SLEEPING);
      group = btBroadphaseProxy::StaticFilter;
      mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    object->setCollisionFlags(flags);
    world.addCollisionObject(object, group, mask);
    record.ownInWorld = true;
    ++joinedSinceBalance;
  }

  // ---- bodies -----------------------------------------------------------------------------

  /// Re-creates a body's compound and Bullet state from its outline and settings. The body
  /// leaves and re-joins the Bullet world, which also drops its cached pairs.
  void RebuildBody(PhysicsBodyRecord& record) {
    RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    if (rigid.isInWorld()) {
      WakeAround(rigid);
      world.removeRigidBody(&rigid);
    }

    record.pose = ObjectPose(body.Owner());
    const btTransform bodyTransform = ToTransform(record.pose);
    btCompoundShape& compound = *record.compound;
    EmptyCompound(record);
    for (PhysicsShapeRecord* shape : record.records) {
      shape->childIndex = -1;
      if (IsSolidChild(*shape)) {
        shape->pose = ShapePose(*shape->shape);
        compound.addChildShape(bodyTransform.inverseTimes(ToTransform(shape->pose)), shape->bullet.get());
        shape->childIndex = static_cast<int>(record.children.size());
        record.children.push_back(shape);
      }
      RefreshOwnObject(*shape);
    }
    rigid.setCollisionShape(&compound);

    const bool becameDynamic = record.kinematic && !body.IsKinematic();
    record.kinematic = body.IsKinematic();
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.kinematic) {
      rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid.setMassProps(0, btVector3(0, 0, 0));
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setAngularVelocity(btVector3(0, 0, 0));
      rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      rigid.setCollisionFlags(flags);
      btVector3 inertia(0, 0, 0);
      if (record.children.empty()) {
        // No solid outline: turn like a small ball rather than not at all.
        inertia.setValue(0.1f, 0.1f, 0.1f);
        inertia *= body.Mass();
      } else {
        record.compound->calculateLocalInertia(body.Mass(), inertia);
      }
      rigid.setMassProps(body.Mass(), inertia);
      if (becameDynamic) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
      }
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.setDeactivationTime(0);
    }
    rigid.updateInertiaTensor();
    rigid.setWorldTransform(bodyTransform);
    rigid.setInterpolationWorldTransform(bodyTransform);
    rigid.setFlags(body.UseGravity() ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                     : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // A kinematic body without a solid outline meets nothing: it stays out of Bullet's
    // world (its velocity is still worked out each step, for its satellites' contacts).
    if (record.kinematic && record.children.empty()) return;
    // The default filters would file a kinematic body with the static objects, which
    // Bullet never pairs with each other; give it its own group so that it meets them.
    world.addRigidBody(&rigid,
                       record.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
    if (!body.UseGravity()) rigid.setGravity(btVector3(0, 0, 0));
  }

  /// Takes every child out of the body's compound. Emptied, a compound is as a new one
  /// (its box included) but keeps its room: filling it again allocates nothing.
  static void EmptyCompound(PhysicsBodyRecord& record) {
    btCompoundShape& compound = *record.compound;
    for (int i = compound.getNumChildShapes(); i-- > 0;) compound.removeChildShapeByIndex(i);
    compound.recalculateLocalAabb();
    record.children.clear();
  }

  void JoinBody(PhysicsShapeRecord& shape, PhysicsBodyRecord& body) {
    shape.body = &body;
    body.records.push_back(&shape);
    body.shapes.push_back(shape.shape);
  }

  void LeaveBody(PhysicsShapeRecord& shape) {
    PhysicsBodyRecord* body = shape.body;
    if (!body) return;
    body->records.erase(std::find(body->records.begin(), body->records.end(), &shape));
    body->shapes.erase(std::find(body->shapes.begin(), body->shapes.end(), shape.shape));
    shape.body = nullptr;
    shape.childIndex = -1;
  }

  // ---- stepping ---------------------------------------------------------------------------

  /// Pushes into Bullet what moved since the last sync: the objects whose watches were
  /// told of a change, or every object once any mesh changed its geometry.
  /// After a step: rebalances the broadphase's trees once many objects joined (a level was
  /// built) and settled into its tree of still objects, which grows one insertion at a
  /// time and would otherwise make every ray and moving box of the level walk a lopsided
  /// tree. Bullet moves an object there after two steps without a move.
  void BalanceAfterJoins() {
    quietSteps = joinedSinceBalance == joinedAtStep ? quietSteps + 1 : 0;
    joinedAtStep = joinedSinceBalance;
    if (quietSteps < 3 || joinedSinceBalance < 64 || joinedSinceBalance * 8 < static_cast<int>(shapes.size())) return;
    joinedSinceBalance = joinedAtStep = 0;
    broadphase.optimize();
  }

  /// Before a step, boxes of objects that Bullet keeps awake are left to the step, which
  /// refreshes them anyway.
  void Sync(bool beforeStep = false) {
    stepFollows = beforeStep;
    if (const uint64_t meshes = Mesh::GeometryChanges(); meshes != seenGeometryChanges) {
      seenGeometryChanges = meshes;
      for (const auto& entry : watches) entry.second->OnPlacementChanged(*entry.second->object);
    }
    if (moved.empty()) return;
    syncing.swap(moved);
    // Bodies first: their shapes' places in the compound are relative to the body.
    for (PhysicsObjectWatch* watch : syncing) {
      watch->queued = false;
      watch->object->LocalToWorld();  // read, so that its next change is heard of again
      if (watch->body) SyncBody(*watch->body);
    }
    for (PhysicsObjectWatch* watch : syncing) {
      for (PhysicsShapeRecord* shape : watch->shapes) SyncShape(*shape);
    }
    syncing.clear();
    for (PhysicsBodyRecord* record : rebuild) RebuildBody(*record);
    for (PhysicsBodyRecord* record : rebounded) {
      if (std::find(rebuild.begin(), rebuild.end(), record) == rebuild.end()) UpdateBox(*record->rigid);
    }
    rebuild.clear();
    rebounded.clear();
    retired.clear();
  }

  static void Note(std::vector<PhysicsBodyRecord*>& list, PhysicsBodyRecord* record) {
    if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
  }

  void SyncBody(PhysicsBodyRecord& record) {
    const PhysicsPose pose = ObjectPose(record.body->Owner());
    if (pose == record.pose) return;
    // A kinematic body's velocity comes from this move (Bullet compares it with the
    // interpolation placement); a dynamic body moved by code is teleported.
    btRigidBody& rigid = *record.rigid;
    record.pose = pose;
    rigid.setWorldTransform(ToTransform(pose));
    if (!record.kinematic) {
      rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
      rigid.activate(true);
    }
    Note(rebounded, &record);
  }

  void SyncShape(PhysicsShapeRecord& record) {
    const bool outlineChanged = ShapeScale(*record.shape) != record.scale || record.shape->IsOutlineStale();
    if (record.childIndex >= 0) {
      PhysicsBodyRecord& body = *record.body;
      if (outlineChanged) {
        retired.push_back(BuildOutline(record));
        Note(rebuild, &body);
        return;
      }
      const PhysicsPose pose = ShapePose(*record.shape);
      if (pose == record.pose) return;
      record.pose = pose;
      // On the body's own object a part keeps its place in the compound (a scale change
      // rebuilds the outline); on a descendant it may have moved within the body.
      if (record.watch != body.watch) {
        body.compound->updateChildTransform(record.childIndex,
                                            ToTransform(body.pose).inverseTimes(ToTransform(pose)), true);
        Note(rebounded, &body);
      }
      return;
    }
    if (outlineChanged) {
      retired.push_back(BuildOutline(record));
      if (record.body && IsSolidChild(record)) {
        Note(rebuild, record.body);  // the new outline belongs in the compound
      } else {
        RefreshOwnObject(record);
      }
      return;
    }
    PushOwnObject(record);
  }

  /// The watch on `object`, made when its first shape or body joins the world.
  PhysicsObjectWatch& Watch(SceneObject& object) {
    if (const auto at = watches.find(&object); at != watches.end()) return *at->second;
    PhysicsObjectWatch* watch = nullptr;
    if (!spareWatches.empty()) {
      WatchMap::node_type entry = std::move(spareWatches.back());
      spareWatches.pop_back();
      entry.key() = &object;
      watch = entry.mapped().get();
      watches.insert(std::move(entry));
    } else {
      watch = (watches[&object] = std::make_unique<PhysicsObjectWatch>()).get();
    }
    watch->object = &object;
    watch->queue = &moved;
    watch->shapes.reserve(kReservedParts);
    object.SetPlacementObserver(watch);
    object.LocalToWorld();  // read, so that the next change is heard of
    return *watch;
  }

  /// Drops the watch once no shape or body of its object is left in the world.
  void Unwatch(PhysicsObjectWatch& watch) {
    if (watch.body || !watch.shapes.empty()) return;
    if (watch.queued) std::erase(moved, &watch);
    watch.queued = false;
    if (watch.object->GetPlacementObserver() == &watch) watch.object->SetPlacementObserver(nullptr);
    if (spareWatches.size() < kSpareWatches) {
      spareWatches.push_back(watches.extract(watch.object));
    } else {
      watches.erase(watch.object);
    }
  }

  void UpdateBox(btCollisionObject& object) {
    if (stepFollows && object.isActive()) return;
    world.RefreshBox(object);
  }

  void PushOwnObject(PhysicsShapeRecord& record) {
    if (!record.ownInWorld) return;
    const PhysicsPose pose = ShapePose(*record.shape);
    if (pose == record.pose) return;
    record.pose = pose;
    record.object->setWorldTransform(ToTransform(pose));
    UpdateBox(*record.object);
    // A static object sleeps and so meets no sleeping body by itself: wake what it moved onto.
    if (!record.body) WakeAround(*record.object);
  }

  /// Notes the velocities the step starts from and applies the drag of each body.
  void PrepareBodies(float step) {
    for (const auto& record : bodies) {
      // Bullet works out the velocity of the kinematic bodies in its world; this world
      // that of the ones it keeps out.
      if (record->kinematic && !record->rigid->isInWorld()) record->rigid->saveKinematicState(step);
      if (record->kinematic || !record->rigid->isActive()) continue;
      record->velocityBeforeStep = FromBullet(record->rigid->getLinearVelocity());
      const RigidBody& body = *record->body;
      if (body.Drag() > 0) {
        record->rigid->setLinearVelocity(record->rigid->getLinearVelocity() / (1.0f + body.Drag() * step));
      }
      if (body.AngularDrag() > 0) {
        record->rigid->setAngularVelocity(record->rigid->getAngularVelocity() /
                                          (1.0f + body.AngularDrag() * step));
      }
    }
  }

  void WriteBack() {
    for (const auto& record : bodies) {
      if (record->kinematic || !record->rigid->isActive()) continue;
      const btTransform& t = record->rigid->getWorldTransform();
      SceneObject& object = record->body->Owner();
      object.SetPositionAndRotation(FromBullet(t.getOrigin()), FromBullet(t.getRotation()));
      record->pose = ObjectPose(object);  // as read back, so that only code moves count as moves
      for (PhysicsShapeRecord* shape : record->records) {
        if (shape->childIndex >= 0) {
          shape->pose = ShapePose(*shape->shape);
        } else {
          PushOwnObject(*shape);
        }
      }
    }
  }

  static Vec3 VelocityOf(const PhysicsShapeRecord& shape) {
    if (!shape.body) return Vec3(0);
    const btRigidBody& rigid = *shape.body->rigid;
    // A kinematic body moves as code moved it over the step (Bullet derives that velocity);
    // a dynamic one as the bodies came together, not as the solver parted them.
    if (shape.body->kinematic) return FromBullet(rigid.getLinearVelocity());
    return rigid.isActive() ? shape.body->velocityBeforeStep : Vec3(0);
  }

  void FindContacts() {
    nowTouching.clear();
    began.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        PhysicsShapeRecord* a = ResolveShape(manifold->getBody0(), point.m_index0);
        PhysicsShapeRecord* b = ResolveShape(manifold->getBody1(), point.m_index1);
        if (!a || !b || a == b) continue;
        const uint64_t key = PairKey(a->id, b->id);
        const bool wasTouching = std::binary_search(touching.begin(), touching.end(), key);
        if (!wasTouching && point.getDistance() > kContactOffset) continue;
        if (std::find(nowTouching.begin(), nowTouching.end(), key) != nowTouching.end()) continue;
        nowTouching.push_back(key);
        if (wasTouching) continue;
        const bool trigger = a->shape->IsTrigger() || b->shape->IsTrigger();
        began.push_back({key, Ref<ContactShape>(a->shape), Ref<ContactShape>(b->shape), trigger,
                         FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                         VelocityOf(*a), VelocityOf(*b)});
      }
    }
    std::sort(nowTouching.begin(), nowTouching.end());
    touching.swap(nowTouching);
    // Bullet finds pairs in the order of its own trees and caches, which change with what was
    // added, moved or parked before; handlers see the contacts of a step oldest shapes first.
    std::sort(began.begin(), began.end(), [](const Began& x, const Began& y) { return x.key < y.key; });
  }

  /// The components a contact of `shape` goes to: its object's and its body's object's.
  static void Receivers(const ContactShape& shape, std::vector<Ref<Component>>& out) {
    const SceneObject& object = shape.Owner();
    for (const auto& component : object.Components()) out.emplace_back(component.get());
    RigidBody* body = shape.AttachedRigidBody();
    if (body && &body->Owner() != &object) {
      for (const auto& component : body->Owner().Components()) out.emplace_back(component.get());
    }
  }

  void Deliver(const Began& contact) {
    ContactShape* a = contact.a.Get();
    ContactShape* b = contact.b.Get();
    if (!a || !b) return;
    Contact onA{&b->Owner(), b, a, contact.point, contact.normalOnA, contact.velocityA - contact.velocityB};
    Contact onB{&a->Owner(), a, b, contact.point, -contact.normalOnA, contact.velocityB - contact.velocityA};
    if (contact.trigger) {
      // A trigger reports where the other shape is, not a surface point.
      onA.point = b->Owner().TransformPoint(b->Center());
      onB.point = a->Owner().TransformPoint(a->Center());
    }
    receiversA.clear();
    receiversB.clear();
    Receivers(*a, receiversA);
    Receivers(*b, receiversB);
    const auto send = [&](const std::vector<Ref<Component>>& receivers, const Contact& data) {
      for (const Ref<Component>& ref : receivers) {
        Component* component = ref.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (contact.trigger) {
          component->OnTriggerContact(data);
        } else {
          component->OnCollisionContact(data);
        }
      }
    };
    send(receiversA, onA);
    send(receiversB, onB);
  }

  void ForgetPairs(uint32_t id) {
    std::erase_if(touching, [id](uint64_t key) { return (key >> 32) == id || (key & 0xFFFFFFFFu) == id; });
  }
};

// ---- raycasts -------------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

  bool Accepts(const PhysicsShapeRecord& record) const {
    return InMask(layerMask, *record.shape) && (hitTriggers || !record.shape->IsTrigger());
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const PhysicsShapeRecord* shape = ShapeOf(object)) return Accepts(*shape);
    if (object->getUserIndex() != kBodyObject) return false;
    // A body's outline is cast against only if some part of it could count: the bride's
    // and the veil's bodies are passed by every ray that looks for the ground below them.
    const auto* body = static_cast<const PhysicsBodyRecord*>(object->getUserPointer());
    return std::any_of(body->children.begin(), body->children.end(),
                       [this](const PhysicsShapeRecord* child) { return Accepts(*child); });
  }

  // Of shapes hit at exactly the same distance (a branch road laid flush with the road it
  // leaves), the one that joined the world first is the answer: the order in which Bullet's
  // trees visit shapes changes with what was added, moved or parked, and a ray's answer must
  // not. Bullet only reports hits strictly nearer than its bar, so the bar is kept one step
  // of float past the nearest hit, and ties are settled here.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Inside a compound, Bullet names the child in the triangle index (with part -1).
    const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
    const int child = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
    PhysicsShapeRecord* record = ResolveShape(result.m_collisionObject, child);
    if (!record || !Accepts(*record)) return m_closestHitFraction;
    const btScalar fraction = result.m_hitFraction;
    // Two triangles of one mesh keep the order of the mesh's own tree, as before.
    if (shape && (fraction > nearest || (fraction == nearest && record->id >= shape->id))) return m_closestHitFraction;
    shape = record;
    nearest = fraction;
    ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    m_closestHitFraction = std::nextafter(fraction, std::numeric_limits<btScalar>::infinity());
    return m_closestHitFraction;
  }

  uint32_t layerMask;
  bool hitTriggers;
  PhysicsShapeRecord* shape = nullptr;
  btScalar nearest = 1;  // fraction of the ray at the answer's hit
};

}  // namespace

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(ToBullet(gravity_));
  step_ = engine_.PhysicsSimulate.Subscribe(this, &PhysicsWorld::Simulate);
}

PhysicsWorld::~PhysicsWorld() {
  step_.Disconnect();
  // Components normally leave before the engine's services go; anything still here is
  // let go without touching it again.
  for (const auto& shape : impl_->shapes) {
    impl_->RemoveOwnObject(*shape);
    shape->shape->record_ = nullptr;
    shape->shape->world_ = nullptr;
  }
  for (const auto& body : impl_->bodies) {
    if (body->rigid->isInWorld()) impl_->world.removeRigidBody(body->rigid.get());
    body->body->record_ = nullptr;
    body->body->world_ = nullptr;
  }
  for (const auto& shape : impl_->keptShapes) {
    shape->shape->kept_ = nullptr;
    shape->shape->world_ = nullptr;
  }
  for (const auto& body : impl_->keptBodies) {
    body->body->kept_ = nullptr;
    body->body->world_ = nullptr;
  }
  for (const auto& entry : impl_->watches) entry.second->object->SetPlacementObserver(nullptr);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  if (!IsFiniteVector(gravity)) {
    Log::Error("PhysicsWorld: gravity must be a finite vector; it stays as it was");
    return;
  }
  gravity_ = gravity;
  impl_->world.setGravity(ToBullet(gravity));
  for (const auto& body : impl_->bodies) body->rigid->activate(true);
}

int PhysicsWorld::ShapeCount() const { return static_cast<int>(impl_->shapes.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return impl_->world; }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::AddShape(ContactShape& shape) {
  if (shape.record_) return;
  PhysicsShapeRecord* kept = shape.kept_;
  shape.kept_ = nullptr;
  PhysicsShapeRecord& record = PutIn(impl_->shapes, kept ? TakeOut(impl_->keptShapes, *kept)
                                                         : NewRecord(impl_->shapes, impl_->keptShapes));
  record.shape = &shape;
  record.id = impl_->nextShapeId++;  // a new id, as for a new record: old pairs stay old
  shape.record_ = &record;
  shape.world_ = this;
  record.watch = &impl_->Watch(shape.Owner());
  record.watch->shapes.push_back(&record);
  // A kept outline serves again unless the shape changed since it was built; a shape whose
  // data made none tries again (and says again what is wrong).
  if (!kept || !record.bullet || record.outlineStale || Impl::ShapeScale(shape) != record.scale ||
      shape.IsOutlineStale()) {
    (void)impl_->BuildOutline(record);  // nothing in Bullet holds the one it replaces
  }
  record.outlineStale = false;
  if (PhysicsBodyRecord* body = Impl::FindBody(shape.Owner())) {
    impl_->JoinBody(record, *body);
    impl_->RebuildBody(*body);
  } else {
    impl_->RefreshOwnObject(record);
  }
}

void PhysicsWorld::RemoveShape(ContactShape& shape) {
  PhysicsShapeRecord* record = shape.record_;
  if (!record) return;
  PhysicsBodyRecord* body = record->body;
  impl_->LeaveBody(*record);
  if (body) impl_->RebuildBody(*body);
  impl_->RemoveOwnObject(*record);
  impl_->ForgetPairs(record->id);
  shape.record_ = nullptr;
  std::erase(record->watch->shapes, record);
  impl_->Unwatch(*record->watch);
  record->watch = nullptr;
  shape.kept_ = &PutIn(impl_->keptShapes, TakeOut(impl_->shapes, *record));
}

void PhysicsWorld::PrepareShape(ContactShape& shape) {
  if (shape.record_ || shape.kept_) return;
  PhysicsShapeRecord& record = PutIn(impl_->keptShapes, NewRecord(impl_->shapes, impl_->keptShapes));
  record.shape = &shape;
  shape.kept_ = &record;
  shape.world_ = this;
  (void)impl_->BuildOutline(record);
  record.object = std::make_unique<btCollisionObject>();  // used if it joins as a static shape or satellite
}

void PhysicsWorld::ForgetShape(ContactShape& shape) {
  RemoveShape(shape);
  if (PhysicsShapeRecord* kept = shape.kept_) (void)TakeOut(impl_->keptShapes, *kept);
  shape.kept_ = nullptr;
  shape.world_ = nullptr;
}

void PhysicsWorld::ShapeChanged(ContactShape& shape) {
  PhysicsShapeRecord* record = shape.record_;
  if (!record) {
    if (shape.kept_) shape.kept_->outlineStale = true;  // built anew when it joins again
    return;
  }
  const std::unique_ptr<btCollisionShape> previous = impl_->BuildOutline(*record);
  if (record->body) {
    impl_->RebuildBody(*record->body);
  } else {
    impl_->RefreshOwnObject(*record);
  }
}

Bounds PhysicsWorld::ShapeBounds(const ContactShape& shape) const {
  const PhysicsShapeRecord* record = shape.record_;
  if (!record || !record->bullet) return Bounds();
  btTransform transform = Impl::ToTransform(record->pose);
  if (record->childIndex >= 0) {
    transform = record->body->rigid->getWorldTransform() *
                record->body->compound->getChildTransform(record->childIndex);
  }
  btVector3 min, max;
  record->bullet->getAabb(transform, min, max);
  Bounds bounds;
  bounds.SetMinMax(FromBullet(min), FromBullet(max));
  return bounds;
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.record_) return;
  PhysicsBodyRecord* kept = body.kept_;
  body.kept_ = nullptr;
  PhysicsBodyRecord& record = PutIn(impl_->bodies, kept ? TakeOut(impl_->keptBodies, *kept)
                                                        : NewRecord(impl_->bodies, impl_->keptBodies));
  record.body = &body;
  record.kinematic = body.IsKinematic();
  record.velocityBeforeStep = Vec3(0);
  if (!record.compound) {
    record.compound = std::make_unique<btCompoundShape>();
    // Room for a few parts, so that shapes joining a body later do not grow its lists.
    record.records.reserve(Impl::kReservedParts);
    record.shapes.reserve(Impl::kReservedParts);
    record.children.reserve(Impl::kReservedParts);
  }
  // A kept body is made anew in place: it starts exactly as a new one would.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.compound.get());
  if (record.rigid) {
    MakeAnew(*record.rigid, info);
  } else {
    record.rigid = std::make_unique<btRigidBody>(info);
  }
  record.rigid->setUserPointer(&record);
  record.rigid->setUserIndex(kBodyObject);
  // Drag is applied by this world (see RigidBody::Drag), not by Bullet's damping.
  record.rigid->setDamping(0, 0);
  body.record_ = &record;
  body.world_ = this;
  record.watch = &impl_->Watch(body.Owner());
  record.watch->body = &record;

  // Claim the shapes in the world for which this is now the nearest body.
  std::vector<PhysicsBodyRecord*>& losers = impl_->losers;
  losers.clear();
  impl_->claimed.clear();
  body.Owner().GetComponentsInChildren(impl_->claimed);
  for (ContactShape* shape : impl_->claimed) {
    PhysicsShapeRecord* shapeRecord = shape->record_;
    if (!shapeRecord || shapeRecord->body == &record || Impl::FindBody(shape->Owner()) != &record) continue;
    if (PhysicsBodyRecord* previous = shapeRecord->body) {
      impl_->LeaveBody(*shapeRecord);
      if (std::find(losers.begin(), losers.end(), previous) == losers.end()) losers.push_back(previous);
    }
    impl_->JoinBody(*shapeRecord, record);
  }
  for (PhysicsBodyRecord* loser : losers) impl_->RebuildBody(*loser);
  impl_->RebuildBody(record);
  if (!record.kinematic) {
    record.rigid->setLinearVelocity(ToBullet(body.startVelocity_));
    record.rigid->setAngularVelocity(ToBullet(body.startAngularVelocity_));
  }
  body.startVelocity_ = Vec3(0);
  body.startAngularVelocity_ = Vec3(0);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  PhysicsBodyRecord* record = body.record_;
  if (!record) return;
  if (record->rigid->isInWorld()) {
    impl_->WakeAround(*record->rigid);
    impl_->world.removeRigidBody(record->rigid.get());
  }
  body.record_ = nullptr;
  record->watch->body = nullptr;
  impl_->Unwatch(*record->watch);
  record->watch = nullptr;
  // Its shapes go to the next body up the hierarchy, or become static.
  std::vector<PhysicsBodyRecord*>& gainers = impl_->gainers;
  gainers.clear();
  std::vector<PhysicsShapeRecord*>& orphans = impl_->orphans;
  orphans = record->records;
  for (PhysicsShapeRecord* shape : orphans) {
    impl_->LeaveBody(*shape);
    if (PhysicsBodyRecord* next = Impl::FindBody(shape->shape->Owner())) {
      impl_->RemoveOwnObject(*shape);
      impl_->JoinBody(*shape, *next);
      if (std::find(gainers.begin(), gainers.end(), next) == gainers.end()) gainers.push_back(next);
    } else {
      impl_->RefreshOwnObject(*shape);
    }
  }
  for (PhysicsBodyRecord* gainer : gainers) impl_->RebuildBody(*gainer);
  // Its compound let go of outlines that may go before the body joins again.
  Impl::EmptyCompound(*record);
  body.kept_ = &PutIn(impl_->keptBodies, TakeOut(impl_->bodies, *record));
}

void PhysicsWorld::ForgetBody(RigidBody& body) {
  RemoveBody(body);
  if (PhysicsBodyRecord* kept = body.kept_) (void)TakeOut(impl_->keptBodies, *kept);
  body.kept_ = nullptr;
  body.world_ = nullptr;
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
  if (body.record_) impl_->RebuildBody(*body.record_);
}

void PhysicsWorld::Simulate(float step) {
  impl_->Sync(true);
  impl_->PrepareBodies(step);
  impl_->world.UpdateParking();
  // One Bullet step of exactly the engine's fixed step (no sub-stepping of its own).
  impl_->world.stepSimulation(step, 0);
  impl_->BalanceAfterJoins();
  impl_->WriteBack();
  impl_->FindContacts();
  // Handlers may add, remove or move anything, so they run over a list of their own.
  impl_->delivering.swap(impl_->began);
  for (const Impl::Began& contact : impl_->delivering) impl_->Deliver(contact);
  impl_->delivering.clear();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || !IsFiniteVector(origin)) return false;
  impl_->Sync();
  const float distance = std::min(maxDistance, kLongestRay);
  const Vec3 unit = direction / length;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * distance);
  RayCallback callback(from, to, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit() || !callback.shape) return false;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = glm::normalize(FromBullet(callback.m_hitNormalWorld));
  if (glm::dot(hit.normal, unit) > 0) hit.normal = -hit.normal;
  hit.distance = callback.nearest * distance;
  hit.shape = callback.shape->shape;
  hit.object = &hit.shape->Owner();
  hit.rigidBody = hit.shape->AttachedRigidBody();
  return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

}  // namespace lv

#pragma once
// PhysicsWorld: the engine's Bullet world, an engine service (`engine.Service<PhysicsWorld>()`).
// Contact shapes and rigid bodies join it while they are enabled and leave it when they
// are disabled or destroyed. Each fixed step (Engine::PhysicsSimulate) it pushes moved
// scene placements into Bullet, steps Bullet once by the fixed step, writes dynamic bodies
// back to their objects and then delivers the contacts that began during the step.
//
// Contact rule:
//  - two shapes can meet only when at least one of them belongs to a rigid body (kinematic
//    bodies included); shapes without a body never meet each other, moved or not;
//  - a pair is reported once, on the step in which it begins to touch, and again only
//    after it has stopped touching (or a side left the world) and touches anew;
//  - it is a trigger contact when either shape is a trigger, a collision contact otherwise;
//  - the report goes to every enabled, active component of each shape's object and, when
//    the shape belongs to a body on another object, of the body's object as well; the
//    contacts are collected during the step and handed out after it, so handlers may
//    change, disable or destroy anything.

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class btDiscreteDynamicsWorld;

namespace lv {

class ContactShape;
class RigidBody;
class SceneObject;

/// Layer masks are 32-bit sets of the layers 0..31.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// What a raycast hit.
struct RaycastHit {
  Vec3 point{0};                  ///< world point where the ray met the shape
  Vec3 normal{0, 1, 0};           ///< surface normal there, facing the ray's origin
  float distance = 0;             ///< from the ray's origin to `point`
  ContactShape* shape = nullptr;  ///< the shape hit
  SceneObject* object = nullptr;  ///< the shape's scene object
  RigidBody* rigidBody = nullptr; ///< the body the shape belongs to, if any
};

struct PhysicsShapeRecord;
struct PhysicsBodyRecord;

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 Gravity() const { return gravity_; }  // = (0, -9.81, 0)
  void SetGravity(const Vec3& gravity);

  /// The nearest shape along the ray within `maxDistance` whose object's layer is in
  /// `layerMask`; trigger shapes count unless `hitTriggers` is false. A zero direction or
  /// a non-positive distance hits nothing. An infinite distance is taken as 100000 units.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers,
               bool hitTriggers = true);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  /// Pushes scene placements that moved since the last sync into Bullet (only what moved:
  /// the world hears of every placement change of its shapes' and bodies' objects). Steps
  /// and queries do this on their own.
  void SyncTransforms();

  int ShapeCount() const;
  int BodyCount() const;
  /// The underlying Bullet world, for tools and benchmarks that need raw access.
  btDiscreteDynamicsWorld& BulletWorld();

  struct Impl;

 private:
  friend class ContactShape;
  friend class RigidBody;

  // A component that leaves keeps its record aside for its next join; one destroyed is
  // forgotten, record and all.
  void AddShape(ContactShape& shape);
  void RemoveShape(ContactShape& shape);
  void ForgetShape(ContactShape& shape);
  void PrepareShape(ContactShape& shape);  // a kept record made before the first join
  void ShapeChanged(ContactShape& shape);  // trigger flag, centre or outline data
  Bounds ShapeBounds(const ContactShape& shape) const;
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void ForgetBody(RigidBody& body);
  void BodyChanged(RigidBody& body);       // mass, drag, gravity, kinematic flag
  void Simulate(float step);

  Engine& engine_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
  Subscription step_;
};

}  // namespace lv

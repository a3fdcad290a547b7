/*
 * Holds a rigid body's settings and turns velocity, force, torque and explosion calls into
 * operations on its Bullet body. Enabling the component adds it to the PhysicsWorld service, which
 * does the joining, leaving and forgetting. The null state of `record_` steers most calls: without
 * a record, velocities are stored as starting values and forces are dropped, while with one they
 * go straight to Bullet unless the body is kinematic. Changes to mass, gravity use or the
 * kinematic flag are stored first and then announced to the world, so BodyChanged can read the new
 * value.
 */
#include "engine/physics/RigidBody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

namespace {

/// Distance from `point` to a convex outline placed at `transform` (0 inside it).
float DistanceToOutline(const btVector3& point, const btConvexShape& outline, const btTransform& transform) {
  // A sphere of radius zero stands in for the point, so Bullet's convex-to-convex distance query
  // can answer a point-to-shape question.
  btSphereShape dot(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&dot, &outline, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA.setIdentity();
  input.m_transformA.setOrigin(point);
  input.m_transformB = transform;
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  // Overlap gives a negative distance, which is clamped to 0; a query without a result also counts
  // as 0.
  return result.m_hasResult ? std::max(0.0f, static_cast<float>(result.m_distance)) : 0.0f;
}

/// A velocity of the body: Bullet's while in the world (none for a kinematic body), else
/// the one it will start with.
template <class Get>
Vec3 ReadMotion(const PhysicsBodyRecord* record, const Vec3& start, Get get) {
  if (!record) return start;
  return record->kinematic ? Vec3(0) : FromBullet(get(*record->rigid));
}

// Writes to the live Bullet body when there is a record, otherwise to the starting value.
// Non-finite values are ignored, and so are writes to a kinematic body, which leave the stored
// start value untouched too.
template <class Set>
void WriteMotion(PhysicsBodyRecord* record, Vec3& start, const Vec3& value, Set set) {
  if (!IsFiniteVector(value)) return;
  if (!record) {
    start = value;
  } else if (!record->kinematic) {
    set(*record->rigid, ToBullet(value));
    // Setting a velocity does not wake a Bullet body, so a sleeping one would stay still without
    // this.
    record->rigid->activate(true);
  }
}

}  // namespace

RigidBody::~RigidBody() {
  if (world_) world_->ForgetBody(*this);
}

void RigidBody::OnEnabled() { GetEngine().Service<PhysicsWorld>().AddBody(*this); }

void RigidBody::OnDisabled() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
  // Written as `!(mass > 0)` rather than `mass <= 0` so that NaN is rejected as well; infinity
  // needs the second test.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("RigidBody on '" + Owner().Name() + "': the mass must be positive; it stays " +
               std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (world_) world_->BodyChanged(*this);
}

// Negative drag becomes 0; NaN or infinity keeps the current value.
void RigidBody::SetDrag(float drag) { drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : drag_; }

void RigidBody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : angularDrag_;
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->BodyChanged(*this);
}

Vec3 RigidBody::Velocity() const {
  return ReadMotion(record_, startVelocity_, [](const btRigidBody& b) { return b.getLinearVelocity(); });
}

void RigidBody::SetVelocity(const Vec3& velocity) {
  WriteMotion(record_, startVelocity_, velocity, [](btRigidBody& b, const btVector3& v) { b.setLinearVelocity(v); });
}

Vec3 RigidBody::AngularVelocity() const {
  return ReadMotion(record_, startAngularVelocity_, [](const btRigidBody& b) { return b.getAngularVelocity(); });
}

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
  WriteMotion(record_, startAngularVelocity_, angularVelocity,
              [](btRigidBody& b, const btVector3& v) { b.setAngularVelocity(v); });
}

// The object is the truth: Bullet's copy of a body moved by code catches up at the next sync.
Vec3 RigidBody::Position() const { return Owner().Position(); }

// A body without a record and a kinematic body both report false, so false does not prove that the
// body is being simulated.
bool RigidBody::IsSleeping() const { return record_ && !record_->kinematic && !record_->rigid->isActive(); }

void RigidBody::WakeUp() {
  if (record_) record_->rigid->activate(true);
}

// Returns a reference to the record's own list, not a snapshot, so a caller that changes shapes
// while iterating should copy it first.
const std::vector<ContactShape*>& RigidBody::Shapes() const {
  static const std::vector<ContactShape*> none;
  return record_ ? record_->shapes : none;
}

// Common path for linear pushes. Forces accumulate in Bullet until the next step, whereas impulses
// change the velocity at once.
void RigidBody::ApplyLinear(const Vec3& value, ForceMode mode, const Vec3* atPosition) {
  if (!record_ || record_->kinematic || !IsFiniteVector(value)) return;
  btRigidBody& rigid = *record_->rigid;
  // Bullet expects the point of application relative to the body's origin, in world axes; a zero
  // offset pushes without adding spin.
  const btVector3 offset =
      atPosition ? ToBullet(*atPosition) - rigid.getWorldTransform().getOrigin() : btVector3(0, 0, 0);
  const btVector3 amount = ToBullet(value);
  // The mass-free modes multiply by mass to cancel Bullet's division: with mass 2 and value 3,
  // Acceleration applies a force of 6, which accelerates the body by 3.
  switch (mode) {
    case ForceMode::Force: rigid.applyForce(amount, offset); break;
    case ForceMode::Acceleration: rigid.applyForce(amount * mass_, offset); break;
    case ForceMode::Impulse: rigid.applyImpulse(amount, offset); break;
    case ForceMode::VelocityChange: rigid.applyImpulse(amount * mass_, offset); break;
  }
  rigid.activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) { ApplyLinear(force, mode, nullptr); }

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!IsFiniteVector(position)) return;
  ApplyLinear(force, mode, &position);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!record_ || record_->kinematic || !IsFiniteVector(torque)) return;
  btRigidBody& rigid = *record_->rigid;
  const btVector3 amount = ToBullet(torque);
  // The mass-free modes scale by the body's inertia, as the linear ones scale by its mass.
  const btMatrix3x3 inertia = rigid.getInvInertiaTensorWorld().inverse();
  // About an axis with inertia 4, an Acceleration value of 3 becomes a torque of 12, and Bullet's
  // division by inertia gives 3 again.
  switch (mode) {
    case ForceMode::Force: rigid.applyTorque(amount); break;
    case ForceMode::Acceleration: rigid.applyTorque(inertia * amount); break;
    case ForceMode::Impulse: rigid.applyTorqueImpulse(amount); break;
    case ForceMode::VelocityChange: rigid.applyTorqueImpulse(inertia * amount); break;
  }
  rigid.activate(true);
}

// Pushes the body away from the centre, fading linearly with the distance to its nearest shape. A
// negative force pulls it inwards. The push has no offset, so it adds no spin.
void RigidBody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!record_ || record_->kinematic) return;
  if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier) ||
      !IsFiniteVector(explosionPosition)) {
    return;
  }
  const btVector3 centre = ToBullet(explosionPosition);
  const btTransform& bodyTransform = record_->rigid->getWorldTransform();
  // The origin distance serves bodies without shapes; otherwise the loop replaces it with the
  // smallest outline distance.
  float distance = (bodyTransform.getOrigin() - centre).length();
  if (!record_->children.empty()) {
    distance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < record_->children.size(); ++i) {
      // The cast is unchecked, so each child of the compound must be convex, and `children` must
      // not outnumber the compound's own children.
      const auto* outline = static_cast<const btConvexShape*>(record_->compound->getChildShape(static_cast<int>(i)));
      const btTransform childTransform = bodyTransform * record_->compound->getChildTransform(static_cast<int>(i));
      distance = std::min(distance, DistanceToOutline(centre, *outline, childTransform));
    }
  }
  const float radius = std::abs(explosionRadius);
  if (radius > 0 && distance > radius) return;
  // With force 100, radius 10 and distance 4 the strength is 60; it reaches 0 at the radius. A
  // zero radius means full strength at any distance.
  const float strength = radius > 0 ? explosionForce * (1.0f - distance / radius) : explosionForce;
  // Lowering the source tilts the push upwards without affecting the falloff: a body level with
  // the centre and 2 units away, with a modifier of 2, is pushed at 45 degrees.
  const Vec3 from = explosionPosition - Vec3(0, upwardsModifier, 0);
  Vec3 direction = Position() - from;
  const float length = glm::length(direction);
  // A body exactly at the centre is pushed straight up.
  direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
  ApplyLinear(direction * strength, mode, nullptr);
}

}  // namespace lv

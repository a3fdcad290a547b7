#pragma once
// RigidBody: makes its scene object move by physics. The body's outline is the set of
// contact shapes on its object and on descendants that have no body of their own. A
// dynamic body is moved by Bullet and writes its placement back to the object after each
// step; a kinematic body follows its object (moved by code) and pushes dynamic bodies.
// Moving the object of a dynamic body by code teleports the body.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace lv {

class ContactShape;
class PhysicsWorld;
struct PhysicsBodyRecord;

/// How a force argument is applied.
enum class ForceMode {
  Force,           ///< newtons, spread over the next physics step (mass matters)
  Acceleration,    ///< metres per second squared over the next step (mass ignored)
  Impulse,         ///< newton-seconds, at once (mass matters)
  VelocityChange,  ///< metres per second, at once (mass ignored)
};

class RigidBody : public Component {
 public:
  RigidBody() = default;
  ~RigidBody() override;

  float Mass() const { return mass_; }                     // = 1
  /// Non-positive values are refused (kept at the previous mass).
  void SetMass(float mass);
  /// Linear drag per second: velocity shrinks by 1 / (1 + drag * dt) each step.
  float Drag() const { return drag_; }                     // = 0
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }       // = 0.05
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return useGravity_; }          // = true
  void SetUseGravity(bool useGravity);
  /// A kinematic body ignores forces and gravity and goes where its object is placed.
  bool IsKinematic() const { return kinematic_; }          // = false
  void SetKinematic(bool kinematic);

  /// World velocity in units per second (zero for a kinematic body). Out of the world it is
  /// the velocity the body will start with when it joins.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  /// World angular velocity in radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& angularVelocity);
  /// The body's world position (its object's origin, which is also its centre of mass).
  Vec3 Position() const;
  bool IsSleeping() const;
  void WakeUp();

  // Forces do nothing on a kinematic body or one that is not in the world.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: the linear part plus the torque about the centre of mass.
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  /// An explosion-style push of strength `explosionForce` from `explosionPosition`.
  /// Distance is measured from the centre to the closest point of the body's outline
  /// (its position when it has none); a body farther than `explosionRadius` is untouched
  /// and the strength fades linearly to 0 at the radius (no fading when the radius is 0).
  /// The push points from the centre lowered by `upwardsModifier` towards the body, so a
  /// positive modifier lifts; it acts at the body's centre.
  void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// The contact shapes that currently make up the body's outline.
  const std::vector<ContactShape*>& Shapes() const;
  bool InWorld() const { return record_ != nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  void ApplyLinear(const Vec3& value, ForceMode mode, const Vec3* atPosition);

  PhysicsBodyRecord* record_ = nullptr;  // while in the world
  PhysicsBodyRecord* kept_ = nullptr;    // while away: taken up again at the next join
  PhysicsWorld* world_ = nullptr;        // from the first join on
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Vec3 startVelocity_{0};         // kept while out of the world
  Vec3 startAngularVelocity_{0};
};

}  // namespace lv

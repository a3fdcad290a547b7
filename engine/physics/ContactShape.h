#pragma once
// ContactShape: the base of the components that give a scene object a physical outline
// (box, sphere, capsule, triangle mesh). A shape takes part in the physics world while it
// is enabled and active; it follows its object's placement (and lossy scale) and belongs
// to the enabled rigid body on its object or nearest ancestor, if any (settled when the
// shape or a body joins or leaves the world, not on re-parenting). Shapes without a body
// are static: they never move by physics and meet only shapes that have a body. Trigger
// and mesh shapes of a body follow it without taking part in its dynamics.

#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace lv {

class PhysicsWorld;
class RigidBody;
struct PhysicsShapeRecord;

class ContactShape : public Component {
 public:
  ContactShape() = default;
  ~ContactShape() override;

  /// A trigger reports contacts but never pushes or stops anything. Changeable at any time.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  /// Offset of the shape from its object's origin, in the object's local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  /// The rigid body this shape belongs to while in the world, else null.
  RigidBody* AttachedRigidBody() const;
  /// True while the shape is part of the physics world.
  bool InWorld() const { return record_ != nullptr; }
  /// World-space box around the shape (its last synchronised placement); empty when not in the world.
  Bounds WorldBounds() const;

  /// Makes ready now what joining the world takes (the outline at the object's present
  /// scale), for a shape that starts disabled and is enabled in the middle of play: it
  /// then joins without allocating. Nothing for a shape that has already joined once.
  void Prepare();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  /// Builds the Bullet outline at `scale` (the object's world scale, made positive), or
  /// null (after logging what is wrong) when the shape's data cannot make one.
  virtual std::unique_ptr<btCollisionShape> CreateBulletShape(const Vec3& scale) const = 0;
  /// Whether the outline is non-convex (a triangle mesh); such shapes cannot drive a dynamic body.
  virtual bool IsConcave() const { return false; }
  /// Whether the data the outline was built from has changed since (checked every step).
  virtual bool IsOutlineStale() const { return false; }
  /// Rebuilds the outline after a size change (no-op while out of the world).
  void Rebuild();
  /// "<Type> on '<object>'", for messages about bad shape data.
  std::string Describe(const char* type) const;
  /// Whether `value` is a usable length (finite, zero or more); if not, logs what is
  /// wrong with the shape's `field` and `what happens` about it.
  bool AcceptLength(float value, const char* type, const char* field, const std::string& whatHappens) const;
  /// "it stays <value>", for AcceptLength in setters.
  static std::string Stays(float kept) { return "it stays " + std::to_string(kept); }

 private:
  friend class PhysicsWorld;

  PhysicsShapeRecord* record_ = nullptr;  // while in the world
  PhysicsShapeRecord* kept_ = nullptr;    // while away: taken up again at the next join
  PhysicsWorld* world_ = nullptr;         // from the first join on
  Vec3 center_{0};
  bool trigger_ = false;
};

}  // namespace lv

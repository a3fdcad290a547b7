/*
 * Keeps the physics world in step with a shape component by passing on its enabling, disabling,
 * edits and destruction. OnEnabled and Prepare fetch the world from the engine, since world_ may
 * still be null then; the other calls go through world_ and, without it, leave the world alone.
 */
#include "engine/physics/ContactShape.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace lv {

ContactShape::~ContactShape() {
  if (world_) world_->ForgetShape(*this);
}

void ContactShape::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (world_) world_->ShapeChanged(*this);
}

void ContactShape::SetCenter(const Vec3& center) {
  center_ = center;
  if (world_) world_->ShapeChanged(*this);
}

RigidBody* ContactShape::AttachedRigidBody() const {
  // Either link can be null: a shape out of the world has no record, and a static shape's record
  // has no body.
  return record_ && record_->body ? record_->body->body : nullptr;
}

Bounds ContactShape::WorldBounds() const {
  if (!world_) return Bounds();
  return world_->ShapeBounds(*this);
}

void ContactShape::OnEnabled() { GetEngine().Service<PhysicsWorld>().AddShape(*this); }

void ContactShape::Prepare() { GetEngine().Service<PhysicsWorld>().PrepareShape(*this); }

void ContactShape::OnDisabled() {
  if (world_) world_->RemoveShape(*this);
}

void ContactShape::Rebuild() {
  if (world_) world_->ShapeChanged(*this);
}

std::string ContactShape::Describe(const char* type) const {
  return std::string(type) + " on '" + Owner().Name() + "'";
}

bool ContactShape::AcceptLength(float value, const char* type, const char* field,
                                const std::string& whatHappens) const {
  // The finite test turns away NaN and infinity; zero passes.
  if (std::isfinite(value) && value >= 0) return true;
  Log::Error(Describe(type) + ": the " + field + " must be zero or more, not " + std::to_string(value) + "; " +
             whatHappens);
  return false;
}

}  // namespace lv

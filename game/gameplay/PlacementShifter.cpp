/*
 * Adds random offsets to the owner's position, rotation and scale. One helper handles each of the
 * three, and the Shift() overrides hand their own fields to the helpers they need. OnFirstFrame()
 * decides whether a shift happens by itself.
 */
#include "game/gameplay/PlacementShifter.h"

#include "engine/core/SceneObject.h"

namespace lv {

namespace {

void ShiftPosition(SceneObject& object, const RangeVec3& range, bool local) {
  const Vec3 delta = range.GetRandom();
  if (local) {
    object.SetLocalPosition(object.LocalPosition() + delta);
  } else {
    object.SetPosition(object.Position() + delta);
  }
}

void ShiftRotation(SceneObject& object, const RangeVec3& range, ShiftSpace space) {
  const Quat turn = math::FromEuler(range.GetRandom());
  // Multiplying on the right turns the object about its own axes, on the left about the world's.
  object.SetRotation(space == ShiftSpace::Self ? object.Rotation() * turn : turn * object.Rotation());
}

void ShiftScale(SceneObject& object, const RangeVec3& range, bool uniformScaling) {
  object.SetLocalScale(object.LocalScale() + (uniformScaling ? range.GetRandomPointOnLine() : range.GetRandom()));
}

}  // namespace

void PlacementShifter::OnFirstFrame() {
  // With shiftOnStart off the component also stays, whatever autoDestroyOnshift says, so Shift()
  // can still be called later.
  if (!shiftOnStart) return;
  Shift();
  if (autoDestroyOnshift) Destroy();
}

void PlacementPositionShifter::Shift() { ShiftPosition(Owner(), range, local); }

void PlacementRotationShifter::Shift() { ShiftRotation(Owner(), range, space); }

void PlacementScaleShifter::Shift() { ShiftScale(Owner(), range, uniformScaling); }

void PlacementPRSShifter::Shift() {
  ShiftPosition(Owner(), positionRange, local);
  ShiftRotation(Owner(), rotationRange, space);
  ShiftScale(Owner(), localScaleRange, uniformScaling);
}

}  // namespace lv

#pragma once
// CameraTarget: a proxy that shadows its Target axis by axis (each axis can be locked to
// stay where it is) and optionally copies its rotation, so that cameras and distance
// checks follow movement that can be restricted. Its Target is also the reference point
// the generation modifiers measure from.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/SceneSingleton.h"

namespace lv {

/// The phase in which CameraTarget follows.
enum class CameraUpdateMethod {
  AfterFrameUpdates = 0,  ///< after every frame's updates
  PhysicsStep = 1,        ///< every physics step
  EveryFrame = 2,         ///< every frame, with the ordinary updates
};

class CameraTarget : public SceneSingleton<CameraTarget> {
 public:
  CameraUpdateMethod UpdateMethod = CameraUpdateMethod::AfterFrameUpdates;
  /// The object to shadow; may be replaced at run time. Null: nothing moves.
  Ref<SceneObject> Target;
  bool LockX = false;  ///< keep this object's own x instead of the target's
  bool LockY = false;  ///< the same for y
  bool LockZ = false;  ///< the same for z
  bool FollowRotation = false;  ///< also copy the target's world rotation

  /// Follows once, whatever the phase.
  void UpdatePosition();
  void SetCameraUpdateMethod(CameraUpdateMethod updateMethod) { UpdateMethod = updateMethod; }
  void SetLockAxis(bool lockOnX, bool lockOnY, bool lockOnZ);

  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;
};

}  // namespace lv

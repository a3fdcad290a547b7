#pragma once
// VirtualCamera: a camera placement that competes for the rendering camera. The live
// virtual camera with the highest priority drives the main camera each frame (the most
// recently enabled wins a tie); a change of driver blends over CameraBrain's blend time.
// With a ThirdPersonFollow on the same object and a Follow target, the body places the
// camera; otherwise the object's own placement is used. With a LookAt target the camera
// turns to look at it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace lv {

class SceneObject;
class ThirdPersonFollow;

class VirtualCamera : public Component {
 public:
  int Priority() const { return priority_; }  // = 10
  void SetPriority(int priority) { priority_ = priority; }

  SceneObject* Follow() const { return follow_.Get(); }
  void SetFollow(SceneObject* target) { follow_ = target; }
  SceneObject* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(SceneObject* target) { lookAt_ = target; }

  /// Vertical field of view given to the rendering camera while this one drives it.
  float FieldOfView() const { return fieldOfView_; }  // = 60
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

  /// The enabled follow body on this object, or null.
  ThirdPersonFollow* Body() const;
  /// True while this camera is the one driving the rendering camera.
  bool IsLive() const;

  /// Computes this frame's placement, moves this camera's own object there and returns it.
  void UpdatePose(float deltaTime, Vec3& position, Quat& rotation);

  /// Order of the last enabling, to break priority ties.
  uint64_t ActivationOrder() const { return activation_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class CameraBrain;

  int priority_ = 10;
  float fieldOfView_ = 60.0f;
  Ref<SceneObject> follow_;
  Ref<SceneObject> lookAt_;
  uint64_t activation_ = 0;
};

}  // namespace lv

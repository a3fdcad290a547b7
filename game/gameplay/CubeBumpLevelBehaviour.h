#pragma once
// CubeBumpLevelBehaviour: the driver of the sample cube level. While a finger is down the
// cube moves at the sample settings' speed and the level progress follows its distance to
// the finish; every touch also opens the sample child panel.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class SceneObject;

class CubeBumpLevelBehaviour : public Component {
 public:
  Vec3 Speed{0, 0, 0};  ///< not read: the speed comes from the sample settings record
  Ref<SceneObject> cube;
  Ref<SceneObject> finishPoint;

  /// Finish z minus cube z (world), taken when the component was last enabled.
  float DistanceToFinishOnStart() const { return distanceToFinishOnStart; }

  // Handlers of the input manager's events of the same names.
  virtual void OnTap(Vec2 inputPosition) { (void)inputPosition; }
  virtual void OnInputStart(Vec2 inputPosition);
  virtual void OnInputEnd(Vec2 inputPosition) { (void)inputPosition; }
  virtual void OnInputMove(Vec2 delta) { (void)delta; }
  virtual void OnInputMovePosition(Vec2 inputPosition) { (void)inputPosition; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnAfterFrame() override;

 private:
  float distanceToFinishOnStart = 0;
};

}  // namespace lv

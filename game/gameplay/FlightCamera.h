#pragma once
// FlightCamera: the virtual camera that keeps the bride in view while she glides off a
// ramp. It rides behind and above her along the road's heading (her spin does not turn
// it) and looks at her; while it follows, its priority sits above the game camera's and
// below the finish camera's, so the camera brain blends in to it and back out again.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace lv {

class FlightCamera : public Component {
 public:
  static constexpr int kFollowingPriority = 15;  // over the game camera (10), under the finish (20)
  static constexpr int kRestingPriority = 0;

  Ref<VirtualCamera> _camera;
  float distance = 6.5f;  ///< behind her, along the road
  float height = 3.2f;    ///< above her
  float aimHeight = 0.9f; ///< the point looked at, above her feet

  /// Follows `subject`, taking the forward direction from `heading`.
  void Follow(SceneObject& subject, SceneObject& heading);
  /// Hands the view back to the other cameras.
  void Release();
  bool IsFollowing() const { return following_; }

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  void MakeAim();
  void Place();

  Ref<SceneObject> subject_;
  Ref<SceneObject> heading_;
  Ref<SceneObject> aim_;
  bool following_ = false;
};

}  // namespace lv

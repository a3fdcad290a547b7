#pragma once
// CamerasBehaviour: the game camera that follows the bride, moved further back and higher
// as her veil grows: the follow body's vertical arm length and shoulder depth follow the
// veil length along two S-shaped curves. It also holds the flight camera that takes over
// while she glides.

#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/curve/Curve.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/FlightCamera.h"

namespace lv {

class CuttingController;

class CamerasBehaviour : public Component {
 public:
  Ref<VirtualCamera> _gameCamera;
  Ref<FlightCamera> _flightCamera;  ///< keeps her in view in the air

  VirtualCamera* GameCamera() const { return _gameCamera.Get(); }
  FlightCamera* Flight() const { return _flightCamera.Get(); }
  const Curve& VerticalArmLengthCurve() const { return _verticalArmLengthCurve; }
  const Curve& CameraZOffsetCurve() const { return _cameraZOffsetCurve; }

  /// Builds the curves for this veil and follows its length from now on.
  void Init(CuttingController& cuttingController);
  /// Tweens both camera values to the curves at veil length `count`.
  void OnPartsCountChange(int count);

  void OnDisabled() override;

 private:
  void OnLevelStart();

  Ref<ThirdPersonFollow> _thirdPersonFollow;
  TweenHandle _cameraVerticalArmLengthTweener;
  TweenHandle _cameraZOffsetTweener;
  Curve _verticalArmLengthCurve;
  Curve _cameraZOffsetCurve;
  const GameSettings* _settings = nullptr;
  Ref<CuttingController> _cuttingController;
  bool initialised_ = false;
};

}  // namespace lv

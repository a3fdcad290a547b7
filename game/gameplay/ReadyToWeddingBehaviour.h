#pragma once
// ReadyToWeddingBehaviour: the veil fill bar on the screen. It fills as the veil grows,
// can show a marker at the length the groom needs to be happy, fades in when a level
// starts and out when it is won or lost.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/curve/Curve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/core/GameSettings.h"

namespace lv {

class CuttingController;

class ReadyToWeddingBehaviour : public Component {
 public:
  Ref<UIImage> _fillImage;
  float _doFillDuration = 0.5f;
  float _doFadeDuration = 0.5f;
  Ref<UIGroup> _bridalVeilCanvasGroup;
  bool _needMinLenghtSlider = false;
  Ref<UISlider> _slider;
  /// The groom's marker: stood across the slider's rectangle at the slider's value, so it
  /// marks the length he hopes for (a slider's own fill would only widen from the left).
  Ref<UIRect> _sliderMarker;

  const Curve& FillBarCurve() const { return _fillBarCurve; }
  CuttingController* BoundVeil() const { return _cuttingController.Get(); }

  /// Tweens the fill to the share of veil length `count` in the maximum length.
  void OnPartsCountChange(int count);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelInit();
  void OnLevelStart();
  void OnLevelComplete();
  void OnLevelEnd();
  void Unbind();

  Ref<CuttingController> _cuttingController;
  const GameSettings* _gameSettings = nullptr;
  Curve _fillBarCurve;
  TweenHandle _fillTweener;
  bool subscribed_ = false;
};

}  // namespace lv

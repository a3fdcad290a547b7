#pragma once
// StageIndicatorBehaviour: one mark of the stage slider, an empty background and a
// completion image that fills over a short tween.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace lv {

class StageIndicatorBehaviour : public Component {
 public:
  Ref<UIImage> stageBackGround;      ///< the empty mark (authored, not touched)
  Ref<UIImage> stageCompletionMark;  ///< the filling part

  /// True while the completion image is shown, whatever its fill.
  bool IsComplete() const { return stageCompletionMark && stageCompletionMark->Enabled(); }

  /// Shows the completion image and tweens its fill amount to `fillValue` over
  /// `timeToFill` seconds; `immediate` has no effect.
  void UpdateFillValue(float fillValue, float timeToFill, bool immediate);

  /// An enabled mark starts empty, its completion image hidden.
  void OnEnabled() override;

 private:
  TweenHandle fillTween_;
  float fillTarget_ = 0;
};

}  // namespace lv

#pragma once
// FillProgressSlider: a plain bar filled to the progress fraction; raises onFilled on every
// write of a full value.

#include "engine/core/Object.h"
#include "engine/ui/AuthoredEvent.h"
#include "engine/ui/UISlider.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"

namespace lv {

class FillProgressSlider : public ProgressSliderBase, public IProgressSlider {
 public:
  Ref<UISlider> slider;    ///< the bar
  AuthoredEvent<FillProgressSlider> onFilled;

  float Fill() const override { return fill; }
  /// Clamped to 0..1; the bar follows; a full value raises onFilled.
  void SetFill(float value) override;

 private:
  float fill = 0.75f;
};

}  // namespace lv

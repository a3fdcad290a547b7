/*
 * Stores the clamped value first, so onFilled listeners read the new fraction.
 */
#include "game/ui/FillProgressSlider.h"

namespace lv {

void FillProgressSlider::SetFill(float value) {
  fill = math::Clamp01(value);
  if (slider) slider->SetValue(fill);
  if (fill >= 1) onFilled.Invoke();
}

}  // namespace lv

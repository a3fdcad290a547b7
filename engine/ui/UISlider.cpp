/*
 * Compares after clamping, so pushing a full bar further raises no event.
 */
#include "engine/ui/UISlider.h"

namespace lv {

void UISlider::SetValue(float value) {
  value = math::Clamp01(value);
  if (value == value_) return;
  value_ = value;
  OnValueChanged.Raise(value_);
}

}  // namespace lv

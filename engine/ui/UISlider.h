#pragma once
// UISlider: a bar showing a value from 0 to 1 (drawn by filling its `fillRect`, or its own
// rectangle, from the left).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace lv {

class UIRect;

class UISlider : public Component {
 public:
  Ref<UIRect> fillRect;  ///< the part that grows with the value, optional

  float Value() const { return value_; }
  /// Clamped to 0..1; raises OnValueChanged when the value changes.
  void SetValue(float value);
  Event<UISlider, float> OnValueChanged;

 private:
  float value_ = 0;
};

}  // namespace lv

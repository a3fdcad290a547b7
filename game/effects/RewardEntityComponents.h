#pragma once
// RewardEntityComponents: the component on every reward entity template: its rectangle
// and the settings of its flight.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIRect.h"
#include "game/effects/RewardEntitySettings.h"

namespace lv {

class RewardEntityComponents : public Component {
 public:
  Ref<UIRect> _rect;  // the entity's own rectangle; the one on its object when not set
  RewardEntitySettingsRef _settings;

  UIRect* Rect() const { return _rect ? _rect.Get() : GetComponent<UIRect>(); }
};

}  // namespace lv

#pragma once
// ProgressSliderBase: the base of the level progress sliders. While enabled, a slider
// resets itself (Initialize) at every level initialisation.

#include "engine/core/Component.h"

namespace lv {

class ProgressSliderBase : public Component {
 public:
  /// Resets the slider for a new level; nothing in the base.
  virtual void Initialize() {}

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace lv

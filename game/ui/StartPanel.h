#pragma once
// StartPanel: on the ready-to-play screen, the first touch starts the level.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lv {

class StartPanel : public Component {
 public:
  /// Handler of the input manager's OnInputStart; the position is not used.
  void OnInputStart(Vec2 position);

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace lv

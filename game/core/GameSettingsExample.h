#pragma once
// GameSettingsExample: the minimal record of the sample level.

#include "engine/core/Math.h"
#include "game/core/GameSettingsWrapper.h"

namespace lv {

class GameSettingsExample : public GameSettingsWrapper {
 public:
  Vec3 Speed{0, 0, 0};  ///< the sample cube's velocity, world units per second
};

}  // namespace lv

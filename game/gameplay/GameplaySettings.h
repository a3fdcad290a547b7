#pragma once
// The tuning record as gameplay components fetch it when they are enabled: the provider's
// GameSettings, or (with one warning per run) a record of defaults when none is authored,
// so that a scene without a provider still plays instead of failing.

#include "game/core/GameSettings.h"

namespace lv {

const GameSettings& FetchGameSettings();

}  // namespace lv

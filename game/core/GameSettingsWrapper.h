#pragma once
// GameSettingsWrapper: the type under which the settings provider holds any record.

#include "game/core/GameSettingsBase.h"

namespace lv {

class GameSettingsWrapper : public GameSettingsBase<GameSettingsWrapper> {};

}  // namespace lv

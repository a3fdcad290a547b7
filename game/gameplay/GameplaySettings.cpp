/*
 * Looks up the tuning record and falls back to one shared set of defaults, so callers get a usable
 * reference either way.
 */
#include "game/gameplay/GameplaySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameSettingsProvider.h"

namespace lv {

const GameSettings& FetchGameSettings() {
  if (const GameSettings* settings = GameSettingsProvider::GetSettings<GameSettings>()) return *settings;
  static const GameSettings defaults;
  static bool warned = false;
  // Registers the reset only once; after it runs, the next fallback warns again.
  static const bool resetRegistered = [] {
    Engine::AddStaticReset([] { warned = false; });
    return true;
  }();
  (void)resetRegistered;
  if (!warned) {
    warned = true;
    Log::Warning("No GameSettings in the settings provider: gameplay uses the default tuning");
  }
  return defaults;
}

}  // namespace lv

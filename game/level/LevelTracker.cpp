#include "game/level/LevelTracker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {

int LevelTracker::NextLevel(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

void LevelTracker::SetLevel(int value) {
  if (value < DEFAULT_LEVEL) return;
  level = value;
  // A finished level is never played again because the game was killed just after it.
  PreferenceStore& prefs = Engine::Current().Prefs();
  prefs.SetInt(kLevelKey, value);
  prefs.Commit();
  OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
  // NaN would pass a clamp unchanged and poison every slider that shows it.
  progress = value != value ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  OnProgressChange.Raise();
}

void LevelTracker::Initialize() {
  const int stored = Engine::Current().Prefs().GetInt(kLevelKey, DEFAULT_LEVEL);
  // Level numbers start at 1 and everything downstream indexes the level list by them: a
  // damaged or hand-edited store must not send the game to level 0 or below.
  if (stored < DEFAULT_LEVEL) {
    Log::Error("preference \"" + kLevelKey + "\" holds " + std::to_string(stored) +
               ", which is not a level number; starting at level " + std::to_string(DEFAULT_LEVEL));
    level = DEFAULT_LEVEL;
    return;
  }
  level = stored;
}

}  // namespace lv

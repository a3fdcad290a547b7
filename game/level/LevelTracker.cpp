#include "game/level/LevelTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lv {

void LevelTracker::SetLevel(int value) {
  if (value < DEFAULT_LEVEL) return;
  level = value;
  Engine::Current().Prefs().SetInt(kLevelKey, value);
  OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
  // NaN would pass a clamp unchanged and poison every slider that shows it.
  progress = value != value ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  OnProgressChange.Raise();
}

void LevelTracker::Initialize() { level = Engine::Current().Prefs().GetInt(kLevelKey, DEFAULT_LEVEL); }

}  // namespace lv

#include "game/level/LevelSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void LevelSystem::OnEnabled() {
  InitRandomState();
  hasSavedRandomLevel = GetEngine().Prefs().HasKey(lastPlayedRandomLevelKey);
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  if (handleGenerationAndCleanUp) manager->OnLevelInit.Subscribe(this, &LevelSystem::Initialise);
  manager->OnLevelComplete.Subscribe(this, &LevelSystem::OnLevelComplete);
}

void LevelSystem::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelInit.Unsubscribe(this, &LevelSystem::Initialise);
    manager->OnLevelComplete.Unsubscribe(this, &LevelSystem::OnLevelComplete);
  }
  PreferenceStore& prefs = GetEngine().Prefs();
  prefs.SetString(lastPlayedRandomLevelKey, loadedLevelName);
  prefs.Commit();
}

void LevelSystem::InitRandomState() { GetEngine().GetRandom().InitState(static_cast<uint32_t>(randomSeed)); }

void LevelSystem::Initialise() {
  if (LevelManager* manager = LevelManager::Instance()) manager->SetProgress(0);
  LoadLevel();
}

void LevelSystem::OnLevelComplete() {
  const LevelManager* manager = LevelManager::Instance();
  if (manager && manager->LevelState() == LevelStateType::Lost) {
    if (ScoreManager* scores = ScoreManager::Instance()) scores->SetScore(0);
  }
  UnloadLevel();
}

void LevelSystem::UpdatePlayablePool(bool nonRandom) {
  if (!playablePoolIndices.empty()) return;
  const LevelManager* manager = LevelManager::Instance();
  const int level = manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
  const int count = static_cast<int>(levels.size());
  if (count == 0) return;
  const int passStart = (level - 1) % count;
  for (int i = 0; i < count; ++i) {
    const bool inPass = !nonRandom || i >= passStart;
    const bool playable = !levels[i].NotPlayableAfterComplete || (level < count && i >= level - 1);
    if (inPass && playable) playablePoolIndices.push_back(i);
  }
}

int LevelSystem::TakeFromPool(int position) {
  const int index = playablePoolIndices[position];
  playablePoolIndices.erase(playablePoolIndices.begin() + position);
  return index;
}

int LevelSystem::ChooseLevelIndex(int level) {
  const int count = static_cast<int>(levels.size());
  if (level >= 1 && level <= count) return level - 1;

  UpdatePlayablePool(nonRandomProgressionAfterAllLevelsComplete);
  if (playablePoolIndices.empty()) {
    // A list without a single entry playable after completion cannot go on past its end.
    if (count == 0) {
      Log::Error("LevelSystem: the level list \"" + levelListName + "\" is empty; no level scene to load for level " +
                 std::to_string(level));
      return -1;
    }
    Log::Error("LevelSystem: the level list \"" + levelListName + "\" has no entry playable after completion (every one "
               "is NotPlayableAfterComplete); replaying its last level, \"" + levels.back().SceneName + "\"");
    return count - 1;
  }
  if (nonRandomProgressionAfterAllLevelsComplete) return TakeFromPool(0);

  const int r = GetEngine().GetRandom().Range(0, static_cast<int>(playablePoolIndices.size()));
  if (!hasSavedRandomLevel) return TakeFromPool(r);

  hasSavedRandomLevel = false;
  const std::string saved = GetEngine().Prefs().GetString(lastPlayedRandomLevelKey, "");
  const auto entry = std::find_if(levels.begin(), levels.end(), [&](const LevelSceneData& d) { return d.SceneName == saved; });
  if (entry == levels.end()) return TakeFromPool(0);
  const int index = static_cast<int>(entry - levels.begin());
  const auto inPool = std::find(playablePoolIndices.begin(), playablePoolIndices.end(), index);
  const int position = inPool == playablePoolIndices.end() ? -1 : static_cast<int>(inPool - playablePoolIndices.begin());
  Log::Message(std::to_string(position));
  if (position >= 0) playablePoolIndices.erase(inPool);
  return index;
}

void LevelSystem::LoadLevel() {
  const LevelManager* manager = LevelManager::Instance();
  const int level = manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
  lastChosenIndex_ = ChooseLevelIndex(level);
  if (lastChosenIndex_ >= 0) StartRoutine(LevelLoadingRoutine(lastChosenIndex_));
}

Routine LevelSystem::LevelLoadingRoutine(int levelIndex) {
  const std::string sceneName = levels[levelIndex].SceneName;
  ao = GetEngine().Scenes().LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  const AsyncOperationRef load = ao;
  while (load->Progress() < 1) co_await NextFrame();
  // A name the scene list does not know was reported by the loader; nothing is loaded then.
  if (load->GetScene()) loadedLevelName = sceneName;
}

void LevelSystem::UnloadLevel() {
  if (loadedLevelName.empty()) return;
  GetEngine().Scenes().UnloadSceneAsync(loadedLevelName);
  loadedLevelName.clear();
}

}  // namespace lv

/*
 * Chooses a level scene for the current level number, loads it over several frames and unloads it
 * when the level completes. The level manager's events drive this: initialisation leads through
 * LoadLevel and ChooseLevelIndex to a loading routine, completion to UnloadLevel. The pool of
 * indices is shared between picks and refilled when it runs empty. Loads in flight are shared with
 * their routines through pendingLoads_, so closing a level can mark a load that has not arrived
 * yet.
 */
#include "game/level/LevelSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void LevelSystem::OnEnabled() {
  InitRandomState();
  // Tested once per enabling; the first random pick past the end of the list uses the flag up.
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
  // A won level is behind the player (quitting on its result screen still advances), so
  // only a level left during play or after a loss is served again on the next launch.
  const LevelManager* manager = LevelManager::Instance();
  if (manager && manager->LevelState() == LevelStateType::Won) {
    // With the key gone, the HasKey test in OnEnabled finds nothing to restore.
    prefs.DeleteKey(lastPlayedRandomLevelKey);
  } else {
    prefs.SetString(lastPlayedRandomLevelKey, loadedLevelName);
  }
  prefs.Commit();
}

// The generator is shared, so calling this restarts the number sequence for its other users too.
void LevelSystem::InitRandomState() { GetEngine().GetRandom().InitState(static_cast<uint32_t>(randomSeed)); }

void LevelSystem::Initialise() {
  if (LevelManager* manager = LevelManager::Instance()) manager->SetProgress(0);
  LoadLevel();
}

void LevelSystem::OnLevelComplete() {
  const LevelManager* manager = LevelManager::Instance();
  // After a win the score is left alone and carries into the next level.
  if (manager && manager->LevelState() == LevelStateType::Lost) {
    if (ScoreManager* scores = ScoreManager::Instance()) scores->SetScore(0);
  }
  UnloadLevel();
}

void LevelSystem::UpdatePlayablePool(bool nonRandom) {
  // A pool still in use is left as it is, so the level number and the mode matter only at a
  // refill.
  if (!playablePoolIndices.empty()) return;
  const LevelManager* manager = LevelManager::Instance();
  const int level = manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
  const int count = static_cast<int>(levels.size());
  if (count == 0) return;
  for (int i = 0; i < count; ++i)
    if (!levels[i].NotPlayableAfterComplete) playablePoolIndices.push_back(i);
  if (!nonRandom || playablePoolIndices.empty()) return;
  // A list-order pass runs from the current level's place to the end of the list; when
  // only marked entries stand there, it wraps to the first playable ones instead.
  const int passStart = static_cast<int>(((static_cast<long long>(level) - 1) % count + count) % count);
  std::vector<int> pass;
  for (int i : playablePoolIndices)
    if (i >= passStart) pass.push_back(i);
  if (!pass.empty()) playablePoolIndices = std::move(pass);
}

// The position must lie inside the pool. Erasing keeps the others in order, which list-order
// progression relies on when it takes the front each time.
int LevelSystem::TakeFromPool(int position) {
  const int index = playablePoolIndices[position];
  playablePoolIndices.erase(playablePoolIndices.begin() + position);
  return index;
}

int LevelSystem::ChooseLevelIndex(int level) {
  const int count = static_cast<int>(levels.size());
  // Levels within the list map straight to their entry and leave the pool and the saved level
  // untouched: with 5 entries, level 5 gives index 4 and level 6 goes on to the pool.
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

  // Drawn before the saved level is considered, so the generator advances even when the draw goes
  // unused.
  const int r = GetEngine().GetRandom().Range(0, static_cast<int>(playablePoolIndices.size()));
  if (!hasSavedRandomLevel) return TakeFromPool(r);

  hasSavedRandomLevel = false;
  const std::string saved = GetEngine().Prefs().GetString(lastPlayedRandomLevelKey, "");
  const auto entry = std::find_if(levels.begin(), levels.end(), [&](const LevelSceneData& d) { return d.SceneName == saved; });
  // The saved name matches no entry, for example after a scene was renamed; the first pool entry
  // is taken, not the drawn one.
  if (entry == levels.end()) return TakeFromPool(0);
  const int index = static_cast<int>(entry - levels.begin());
  const auto inPool = std::find(playablePoolIndices.begin(), playablePoolIndices.end(), index);
  // The saved level can be missing from the pool, as when it is marked NotPlayableAfterComplete.
  // It is still returned, and -1 only means there is nothing to erase.
  const int position = inPool == playablePoolIndices.end() ? -1 : static_cast<int>(inPool - playablePoolIndices.begin());
  Log::Message(std::to_string(position));
  // Taken out so that it does not come up again before the next refill.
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
  const auto pending = std::make_shared<PendingLoad>(PendingLoad{levels[levelIndex].SceneName, false, nullptr});
  if (LevelManager* manager = LevelManager::Instance()) pending->startHold = manager->HoldStart();
  pendingLoads_.push_back(pending);
  ao = GetEngine().Scenes().LoadSceneAsync(pending->sceneName, LoadSceneMode::Additive);
  // The member ao is overwritten when another load starts; the local reference keeps this routine
  // waiting on its own load.
  const AsyncOperationRef load = ao;
  while (load->Progress() < 1) co_await NextFrame();
  // Removed before the hold is released, so IsLoading no longer counts this load once the level
  // may start.
  std::erase(pendingLoads_, pending);
  pending->startHold.reset();
  // A name the scene list does not know was reported by the loader; nothing is loaded then.
  Scene* scene = load->GetScene();
  if (!scene) co_return;
  if (pending->unload) {
    // The level was closed while its scene loaded. Unloading by scene object hits exactly what
    // this load produced, and loadedLevelName stays untouched because it may already name a later
    // level's scene.
    GetEngine().Scenes().UnloadSceneAsync(*scene);
  } else {
    loadedLevelName = pending->sceneName;
  }
}

bool LevelSystem::IsLoading() const {
  // Loads marked for unloading belong to closed levels and do not count.
  return std::any_of(pendingLoads_.begin(), pendingLoads_.end(), [](const auto& load) { return !load->unload; });
}

void LevelSystem::UnloadLevel() {
  // Every load still in flight belongs to the level being closed.
  for (const auto& load : pendingLoads_) {
    load->unload = true;
    // Releases the closed level's hold at once instead of when the load ends.
    load->startHold.reset();
  }
  if (loadedLevelName.empty()) return;
  GetEngine().Scenes().UnloadSceneAsync(loadedLevelName);
  loadedLevelName.clear();
}

}  // namespace lv

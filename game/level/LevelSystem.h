#pragma once
// LevelSystem: which level scene belongs to the current level number. It loads that scene
// additively on every level initialisation and unloads it when the level is completed. The
// authored levels play in list order; past the end of the list, levels come from a playable
// pool, in list order or drawn at random without repetition until the pool is used up. The
// level scene loaded when the system was last disabled is remembered under
// "lastPlayedRandomLevel", so a player who quit during a random level gets it back.
// Loads run over several frames: IsLoading tells whether the current level's scene is still
// on its way, and an unload asked for meanwhile unloads that scene as soon as it arrives.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneSingleton.h"

namespace lv {

/// One authored level entry.
struct LevelSceneData {
  bool NotPlayableAfterComplete = false;  ///< played in the ordered run only, never from the pool
  int BiomIndex = 0;                      ///< environment number carried with the entry
  std::string SceneName;                  ///< the level scene to load
};

class LevelSystem : public SceneSingleton<LevelSystem> {
 public:
  static inline int randomSeed = 42;
  static inline const std::string lastPlayedRandomLevelKey = "lastPlayedRandomLevel";

  bool handleGenerationAndCleanUp = true;                   ///< load a level scene on every level initialisation
  bool nonRandomProgressionAfterAllLevelsComplete = false;  ///< past the list: pool in list order, else at random
  std::vector<LevelSceneData> levels;                       ///< the level list, in play order
  std::string levelListName = "levels";                     ///< the list's authored name, for messages

  /// Picks the level index for the current level number and starts loading its scene.
  void LoadLevel();
  /// Starts unloading the loaded level scene, if any; a scene still loading is unloaded
  /// when its load ends.
  void UnloadLevel();
  /// True while the scene of the current level is being loaded.
  bool IsLoading() const;
  /// Seeds the shared random generator with randomSeed.
  void InitRandomState();

  /// The scene name of the loaded level scene; empty while none is.
  const std::string& LoadedLevelName() const { return loadedLevelName; }
  const std::vector<int>& PlayablePoolIndices() const { return playablePoolIndices; }
  bool HasSavedRandomLevel() const { return hasSavedRandomLevel; }
  /// The index LoadLevel chose last (-1 before the first, or when there was none to choose).
  int LastChosenIndex() const { return lastChosenIndex_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Initialise();
  void OnLevelComplete();
  void UpdatePlayablePool(bool nonRandom);
  /// The index for level number `level`, or -1 when there is none.
  int ChooseLevelIndex(int level);
  int TakeFromPool(int position);
  Routine LevelLoadingRoutine(int levelIndex);

  /// A load in flight; `unload` is set when its level was closed before it arrived.
  struct PendingLoad {
    std::string sceneName;
    bool unload = false;
    std::shared_ptr<void> startHold;  // the level's start waits for its scene
  };

  bool hasSavedRandomLevel = false;
  AsyncOperationRef ao;
  std::string loadedLevelName;
  std::vector<int> playablePoolIndices;
  int lastChosenIndex_ = -1;
  std::vector<std::shared_ptr<PendingLoad>> pendingLoads_;
};

}  // namespace lv

#include "content/game/MainScene.h"

#include "content/game/GameAssets.h"
#include "content/game/LevelEventPrinter.h"
#include "content/game/Screens.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/Autopilot.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/HapticManager.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/ScoreManager.h"
#include "game/services/AnalyticsStarter.h"
#include "game/services/InterstitialAdsManager.h"
#include "game/services/LevelEventsReporter.h"

namespace lv {

void BuildMainScene(Scene& scene, const std::shared_ptr<GameAssets>& assets) {
  SceneObject& managers = scene.CreateObject("Managers");
  managers.AddComponent<GameSettingsProvider>(assets->settings);
  managers.AddComponent<LevelManager>();
  auto& levelSystem = managers.AddComponent<LevelSystem>();
  levelSystem.levels = assets->levels.entries;
  levelSystem.nonRandomProgressionAfterAllLevelsComplete = assets->levels.nonRandomProgressionAfterAllLevelsComplete;
  managers.AddComponent<ScoreManager>();
  managers.AddComponent<InputManager>();
  managers.AddComponent<HapticManager>();
  managers.AddComponent<InterstitialAdsManager>();
  managers.AddComponent<LevelEventsReporter>();
  managers.AddComponent<AnalyticsStarter>();
  if (assets->options.printLevelEvents || assets->options.levels > 0) {
    auto& printer = managers.AddComponent<LevelEventPrinter>();
    printer.print = assets->options.printLevelEvents;
    printer.quitAfterCompletedLevels = assets->options.levels;
  }

  BuildScreens(scene.CreateObject("UI"));
  if (assets->options.autopilot) scene.CreateObject("Autopilot").AddComponent<Autopilot>();
}

}  // namespace lv

#include "content/game/GameContent.h"

#include "content/game/GameAssets.h"
#include "content/game/LevelScene.h"
#include "content/game/MainScene.h"
#include "content/game/PreloaderScene.h"
#include "content/sample/SampleScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "game/services/AnalyticsService.h"
#include "game/sound/GameSounds.h"

namespace lv {

namespace {

// assets/ sits beside content/ in the repository and in an installed game.
std::filesystem::path DefaultSoundsDir(std::filesystem::path contentDir) {
  if (!contentDir.has_filename()) contentDir = contentDir.parent_path();  // "content/"
  return contentDir.parent_path() / "assets" / "sounds";
}

}  // namespace

std::optional<std::string> StartGame(Engine& engine, const GameOptions& options) {
  if (options.scene == kSampleSceneOption) return StartSampleScene(engine, options.contentDir, options.autopilot);
  if (!options.scene.empty()) return "unknown scene \"" + options.scene + "\" (the one scene to ask for is \"sample\")";
  std::string error;
  auto loaded = GameAssets::Load(options, error);
  if (!loaded) return error;
  std::shared_ptr<GameAssets> assets = *loaded;

  if (options.analyticsPath)
    engine.Service<Analytics>().Install(std::make_unique<JsonLinesAnalyticsService>(options.analyticsPath->string()));

  // Clips are read now, while the game starts, so that no sound waits for the disk later.
  LoadGameSounds(Audio::Of(engine), options.soundsDir.empty() ? DefaultSoundsDir(options.contentDir) : options.soundsDir);

  SceneManager& scenes = engine.Scenes();
  scenes.Register("Preloader", 0, [](Scene& scene) { BuildPreloaderScene(scene); });
  scenes.Register("Main", 1, [assets](Scene& scene) { BuildMainScene(scene, assets); });
  for (const LevelData& level : assets->levels.levels)
    scenes.Register(level.name, -1, [assets, &level](Scene& scene) { BuildLevelScene(scene, level); });
  scenes.LoadScene("Preloader");
  return std::nullopt;
}

}  // namespace lv

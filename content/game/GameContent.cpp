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

struct StartScreen {
  std::shared_ptr<GameAssets> assets;  ///< what the main scene is built from, once read
};

namespace {

// What the game takes from its content besides the scenes' own data: the analytics file,
// the clips and the level scenes.
void UseContent(Engine& engine, const GameOptions& options, StartScreen& screen, std::shared_ptr<GameAssets> assets) {
  screen.assets = assets;
  if (options.analyticsPath)
    engine.Service<Analytics>().Install(std::make_unique<JsonLinesAnalyticsService>(options.analyticsPath->string()));

  // Clips are read now, while the game starts, so that no sound waits for the disk later.
  LoadGameSounds(Audio::Of(engine), options.soundsDir.empty() ? DefaultSoundsDir(options.contentDir) : options.soundsDir);

  for (const LevelData& level : assets->levels.levels)
    engine.Scenes().Register(level.name, -1, [assets, &level](Scene& scene) { BuildLevelScene(scene, level); });
}

}  // namespace

std::shared_ptr<StartScreen> ShowStartScreen(Engine& engine) {
  auto screen = std::make_shared<StartScreen>();
  SceneManager& scenes = engine.Scenes();
  scenes.Register("Preloader", 0, [](Scene& scene) { BuildPreloaderScene(scene); });
  // Without content (LoadGame failed) the main scene stays empty: the preloader then says so
  // and stays on the screen.
  scenes.Register("Main", 1, [screen](Scene& scene) {
    if (screen->assets) BuildMainScene(scene, screen->assets);
  });
  scenes.LoadScene("Preloader");
  return screen;
}

std::optional<std::string> LoadGame(Engine& engine, const GameOptions& options, StartScreen& screen) {
  std::string error;
  auto loaded = GameAssets::Load(options, error);
  if (!loaded) return error;
  UseContent(engine, options, screen, *loaded);
  return std::nullopt;
}

std::optional<std::string> StartGame(Engine& engine, const GameOptions& options) {
  if (options.scene == kSampleSceneOption) return StartSampleScene(engine, options.contentDir, options.autopilot);
  if (!options.scene.empty()) return "unknown scene \"" + options.scene + "\" (the one scene to ask for is \"sample\")";
  std::string error;
  auto loaded = GameAssets::Load(options, error);
  if (!loaded) return error;
  UseContent(engine, options, *ShowStartScreen(engine), *loaded);
  return std::nullopt;
}

}  // namespace lv

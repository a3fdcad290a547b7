// The start in two steps, the start screen first and the content behind it on the next
// frame (as a page starts), against the start in one: the same scenes come and go on the
// same frames, and content refused behind the start screen leaves the preloader showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/level/LevelManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

constexpr float kDt = 1.0f / 60;

GameOptions RepositoryContent() {
  GameOptions options;
  options.contentDir = fs::path(LV_SOURCE_DIR) / "content";
  return options;
}

// The scenes loaded after each of the first `frames` frames, one line per frame.
std::vector<std::string> ScenesFrameByFrame(bool inTwoSteps, int frames) {
  Engine engine;
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  const GameOptions options = RepositoryContent();
  std::shared_ptr<StartScreen> screen;
  if (inTwoSteps) {
    screen = ShowStartScreen(engine);
  } else {
    EXPECT_FALSE(StartGame(engine, options).has_value());
  }
  std::vector<std::string> seen;
  for (int frame = 1; frame <= frames; ++frame) {
    if (screen && frame == 2) {
      EXPECT_FALSE(LoadGame(engine, options, *screen).has_value());
    }
    engine.Tick(kDt);
    std::string line;
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i) line += engine.Scenes().GetSceneAt(i)->Name() + " ";
    seen.push_back(line);
  }
  return seen;
}

TEST(StartScreenTest, TheContentReadBehindTheStartScreenStartsTheGameOnTheSameFrames) {
  const std::vector<std::string> oneStep = ScenesFrameByFrame(false, 60);
  const std::vector<std::string> twoSteps = ScenesFrameByFrame(true, 60);
  EXPECT_EQ(twoSteps, oneStep);
  // The preloader alone on the first frame; then the main scene and a level behind it.
  EXPECT_NE(oneStep.front().find("Preloader"), std::string::npos) << oneStep.front();
  EXPECT_EQ(oneStep.front().find("Main"), std::string::npos) << oneStep.front();
  EXPECT_NE(oneStep.back().find("Main"), std::string::npos) << oneStep.back();
  EXPECT_EQ(oneStep.back().find("Preloader"), std::string::npos) << oneStep.back();
}

TEST(StartScreenTest, ContentRefusedBehindTheStartScreenLeavesThePreloaderShowing) {
  TempDir empty;
  Engine engine;
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  GameOptions options;
  options.contentDir = empty.Path();
  const std::shared_ptr<StartScreen> screen = ShowStartScreen(engine);
  engine.Tick(kDt);
  const std::optional<std::string> error = LoadGame(engine, options, *screen);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("game_settings.json"), std::string::npos) << *error;
  for (int frame = 0; frame < 60; ++frame) engine.Tick(kDt);
  ASSERT_NE(engine.Scenes().GetSceneByBuildIndex(0), nullptr);
  EXPECT_EQ(LevelManager::Instance(), nullptr);
}

}  // namespace
}  // namespace lv::e2e

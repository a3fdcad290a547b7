// Level flow in the whole game: the development build's jump buttons, and a double tap on
// the result button that closes one level only.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

UIButton* FindButton(Engine& engine, const std::string& name) {
  for (UIButton* button : engine.FindObjectsOfType<UIButton>())
    if (button->Owner().Name() == name) return button;
  return nullptr;
}

// The brides running now.
int Running(Engine& engine) {
  int running = 0;
  for (PlayerBehaviour* bride : engine.FindObjectsOfType<PlayerBehaviour>()) running += bride->InGame() ? 1 : 0;
  return running;
}

// Counts the frames on which more than one level stood at a time.
struct LevelCount {
  size_t most = 0;
  void See(Engine& engine) { most = std::max(most, engine.FindObjectsOfType<LevelBehaviour>().size()); }
};

struct DevCase {
  bool development;
  int levelAfterJump;
};

class DevJumpTest : public ::testing::TestWithParam<DevCase> {};

TEST_P(DevJumpTest, TheJumpButtonsAreBuiltOnlyInADevelopmentBuildAndPlayTheLevelTheyJumpTo) {
  TempDir dir;
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.maxFrames = 60 * 12;
  session.onStart = [](Engine& engine) { engine.SetDevelopmentBuild(GetParam().development); };
  LevelCount levels;
  int jumpedAt = -1, frame = 0, levelAfter = 0, running = 0;
  bool playing = false;
  bool built = false;
  session.onFrame = [&](Engine& engine) {
    ++frame;
    levels.See(engine);
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return true;
    if (jumpedAt < 0 && manager->LevelState() == LevelStateType::Playing && Running(engine) > 0) {
      UIButton* next = FindButton(engine, "NextLevelDebug");
      built = next != nullptr && FindButton(engine, "PreviousLevelDebug") != nullptr;
      if (!built) return false;
      if (!next->interactable || !UIGroup::AllowsInput(next->Owner())) return true;  // still fading in
      next->Click();
      jumpedAt = frame;
      return true;
    }
    if (jumpedAt < 0 || frame < jumpedAt + 120) return true;
    // Two seconds after the jump the level it went to is being played.
    levelAfter = manager->Level();
    playing = manager->LevelState() == LevelStateType::Playing;
    running = Running(engine);
    return false;
  };
  session.Run();
  EXPECT_EQ(built, GetParam().development);
  if (!GetParam().development) return;
  EXPECT_EQ(levelAfter, GetParam().levelAfterJump);
  EXPECT_TRUE(playing);
  EXPECT_EQ(running, 1) << "one bride runs the level jumped to";
  EXPECT_EQ(levels.most, 1u) << "the level jumped from stayed loaded";
}

INSTANTIATE_TEST_SUITE_P(Builds, DevJumpTest, ::testing::Values(DevCase{true, 2}, DevCase{false, 1}),
                         [](const auto& info) { return info.param.development ? "Development" : "Release"; });

}  // namespace
}  // namespace lv::e2e

// The level controller: one generated level between each initialisation and the
// completion that follows, progress back to 0, and no score carried over from a loss.
#include <gtest/gtest.h>

#include "game/generation/LevelController.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

class LevelControllerTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    levels = &AddLevelManager();
    score = &AddScoreManager();
    line = MakeLevelLine({testing::LevelPiece("Level A"), testing::LevelPiece("Level B")}, false);
    engine.CreateObject("Controller").AddComponent<LevelController>();
  }
  int LiveLevelPieces() const {
    int n = 0;
    for (const auto& o : line.collector->Collection()) n += o && !o->IsDestroying() ? 1 : 0;
    return n;
  }
  LevelManager* levels = nullptr;
  ScoreManager* score = nullptr;
  testing::LevelLine line;
};

TEST_F(LevelControllerTest, EachInitialisationBuildsTheLevelAtProgressZero) {
  levels->SetProgress(0.4f);
  engine.Tick(0.016f);
  EXPECT_EQ(levels->Progress(), 0);
  EXPECT_EQ(LiveLevelPieces(), 1);
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level A");
  levels->StartLevel();
  levels->SetProgress(0.9f);
  levels->WinLevel();
  levels->CompleteLevel();
  EXPECT_EQ(levels->Progress(), 0);
  EXPECT_EQ(LiveLevelPieces(), 1);
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level B");
}

TEST_F(LevelControllerTest, ALostLevelZeroesTheScoreAndIsBuiltAgain) {
  engine.Tick(0.016f);
  levels->StartLevel();
  score->SetScore(30);
  levels->LoseLevel();
  int scoreChanges = 0;
  const Subscription scoreChangeListener = score->OnScoreChange.Subscribe(this, [&] { ++scoreChanges; });
  Ref<SceneObject> lost = line.manager->GetLevel();
  levels->CompleteLevel();
  EXPECT_EQ(score->Score(), 0);
  // The manager always takes care of completion too, so both set it to 0 and say so.
  EXPECT_EQ(scoreChanges, 2);
  EXPECT_EQ(score->BestScore(), 30);
  EXPECT_TRUE(lost->IsDestroying());
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level A");
  EXPECT_NE(line.manager->GetLevel(), lost.Get());
}

TEST_F(LevelControllerTest, AWonLevelKeepsTheScore) {
  engine.Tick(0.016f);
  levels->StartLevel();
  score->SetScore(12);
  levels->WinLevel();
  levels->CompleteLevel();
  EXPECT_EQ(score->Score(), 12);
}

TEST_F(LevelControllerTest, WithoutAGenerationManagerItWarnsAndStillResetsTheLevelFlow) {
  line.object->Destroy();
  engine.Tick(0.016f);  // gone, and the level initialised without it
  LogCapture log;
  levels->StartLevel();
  score->SetScore(5);
  levels->SetProgress(0.5f);
  levels->LoseLevel();
  levels->CompleteLevel();
  EXPECT_EQ(score->Score(), 0);
  EXPECT_EQ(levels->Progress(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no level generation manager"));
}

}  // namespace
}  // namespace lv

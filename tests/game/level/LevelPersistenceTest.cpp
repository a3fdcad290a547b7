// The level number and best score survive a relaunch: two engines, one after the other,
// on the same SQLite preference file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

class LevelPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("lv_level_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db"))
               .string();
    Remove();
  }
  void TearDown() override { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  }

  // One launch of the game: a fresh engine on the file with the two managers, initialised.
  struct Launch {
    Engine engine;
    LevelManager* level = nullptr;
    ScoreManager* score = nullptr;
    explicit Launch(const std::string& path) {
      engine.SetPrefs(std::make_unique<PreferenceStore>(path));
      SceneObject& managers = engine.CreateObject("Managers");
      level = &managers.AddComponent<LevelManager>();
      score = &managers.AddComponent<ScoreManager>();
      engine.Tick(1.0f / 60);  // first frame: Initialize
    }
    void WinAndComplete(int points) {
      level->StartLevel();
      score->SetScore(score->Score() + points);
      level->WinLevel();
      level->CompleteLevel();
    }
  };
  std::string path;
};

TEST_F(LevelPersistenceTest, SecondLaunchContinuesAtTheNextLevelWithTheBestScore) {
  {
    Launch first(path);
    EXPECT_EQ(first.level->Level(), 1);
    first.WinAndComplete(7);
    first.WinAndComplete(5);
    EXPECT_EQ(first.level->Level(), 3);
  }
  Launch second(path);
  EXPECT_EQ(second.level->Level(), 3);
  EXPECT_EQ(second.level->LevelState(), LevelStateType::NotPlaying);
  EXPECT_EQ(second.score->BestScore(), 12);
  EXPECT_EQ(second.score->Score(), 0) << "the score itself does not persist";
}

TEST_F(LevelPersistenceTest, QuittingAWonLevelBeforeCompletingItStoresTheAdvance) {
  {
    Launch first(path);
    first.level->StartLevel();
    first.level->WinLevel();
  }  // the engine quits as it goes
  Launch second(path);
  EXPECT_EQ(second.level->Level(), 2);
}

TEST_F(LevelPersistenceTest, ALostLevelIsPlayedAgainAfterARelaunch) {
  {
    Launch first(path);
    first.WinAndComplete(1);
    first.level->StartLevel();
    first.level->LoseLevel();
  }
  Launch second(path);
  EXPECT_EQ(second.level->Level(), 2);
}

}  // namespace
}  // namespace lv

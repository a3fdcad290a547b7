// Generated levels: one level piece per level number, placed after the previous one,
// built at initialisation and cleared at completion, with the score reset after a loss.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/NotImplementedError.h"
#include "game/level/LevelInfo.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::BeginningOf;
using testing::EndingOf;

// Runs generated levels against a real level manager, starting at level 1, and a real score
// manager, both created before a test adds its level line. Tests of the level cycle let a tick
// initialise the level and then drive it through StartLevel, a win or loss, and CompleteLevel. The
// others call the generation manager directly, some with its own handling switched off so that a
// tick builds nothing.
class LevelGenerationManagerTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    levels = &AddLevelManager();
    score = &AddScoreManager();
  }
  LevelManager* levels = nullptr;
  ScoreManager* score = nullptr;
  // The pieces are authored at different x positions, so a piece that stayed where it was authored
  // can be told from one that was moved to attach.
  TemplateRef LA = testing::LevelPiece("Level A", Vec3{3, 0, 0});
  TemplateRef LB = testing::LevelPiece("Level B", Vec3{-50, 0, 0});
  TemplateRef LC = testing::LevelPiece("Level C");
};

TEST_F(LevelGenerationManagerTest, TheFirstLevelPieceStaysWhereAuthoredAndTheNextAttachesToIt) {
  testing::LevelLine line = MakeLevelLine({LA, LB, LC});
  SceneObject* first = line.manager->GenerateLevel(1);
  SceneObject* second = line.manager->GenerateLevel(2);
  EXPECT_EQ(first->Position(), Vec3(3, 0, 0));
  // The piece is not made a child of the manager's object, so moving that object would not carry
  // the level along.
  EXPECT_EQ(first->Parent(), nullptr);
  // The first piece ends at (3, 0, 100), so Level B is moved there from its authored x of -50.
  EXPECT_EQ(BeginningOf(*second), EndingOf(*first));
  EXPECT_EQ(first->GetComponent<LevelInfo>()->Level(), 1);
  EXPECT_EQ(second->GetComponent<LevelInfo>()->Level(), 2);
  EXPECT_EQ(line.manager->GetLevel(2), second);
  EXPECT_EQ(line.manager->GetLevel<LevelInfo>(2)->Level(), 2);
  // A level number that was never generated gives null, not an exception.
  EXPECT_EQ(line.manager->GetLevel(5), nullptr);
  EXPECT_EQ(line.manager->EndPoint(), second);
  EXPECT_EQ(LevelGenerationManager::Instance(), line.manager);
}

TEST_F(LevelGenerationManagerTest, ALevelPieceAfterAnEarlierClearAttachesWhereThePreviousEnded) {
  testing::LevelLine line = MakeLevelLine({LA, LB}, false);
  // The position is copied now because the piece and its markers are destroyed by the tick below.
  const Vec3 end = EndingOf(*line.manager->GenerateLevel(1));
  line.manager->Clear();
  engine.Tick(0.016f);
  EXPECT_EQ(line.manager->GetLevels(1), nullptr);
  EXPECT_EQ(line.manager->EndPoint(), line.object);  // nothing collected is left
  SceneObject* next = line.manager->GenerateLevel(2);
  // The attachment point outlives the piece that set it: with nothing collected, the next level
  // still begins at the old ending.
  EXPECT_EQ(BeginningOf(*next), end);
}

TEST_F(LevelGenerationManagerTest, TheLevelCycleBuildsAndClearsOneLevelAtATime) {
  testing::LevelLine line = MakeLevelLine({LA, LB, LC});
  engine.Tick(0.016f);  // the level manager initialises the first level
  ASSERT_NE(line.manager->GetLevel(), nullptr);
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level A");
  Ref<SceneObject> first = line.manager->GetLevel();

  levels->StartLevel();
  levels->SetProgress(0.7f);
  score->SetScore(40);
  levels->WinLevel();
  // Completion clears level 1 and builds level 2 within this call; the checks below run without
  // another tick.
  levels->CompleteLevel();
  EXPECT_EQ(levels->Level(), 2);
  EXPECT_EQ(levels->Progress(), 0);
  EXPECT_EQ(score->Score(), 40);  // a win keeps the score
  EXPECT_EQ(line.manager->GetLevels(1), nullptr);
  ASSERT_NE(line.manager->GetLevel(), nullptr);
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level B");
  // The old piece can still be measured because a cleared object lasts until the frame ends; after
  // the next tick `first` is empty.
  EXPECT_EQ(BeginningOf(*line.manager->GetLevel()), EndingOf(*first));  // cleared, still there this frame
  engine.Tick(0.016f);
  EXPECT_FALSE(first);
}

TEST_F(LevelGenerationManagerTest, ALostLevelZeroesTheScoreBeforeItsPiecesGo) {
  testing::LevelLine line = MakeLevelLine({LA, LB});
  engine.Tick(0.016f);
  levels->StartLevel();
  score->SetScore(25);
  levels->LoseLevel();
  bool piecesStillThere = false;
  // Each score change overwrites the flag, so it holds what the last change saw.
  const Subscription scoreChangeListener = score->OnScoreChange.Subscribe(this, [&] { piecesStillThere = line.manager->GetLevels(1) != nullptr; });
  levels->CompleteLevel();
  EXPECT_EQ(score->Score(), 0);
  EXPECT_EQ(score->BestScore(), 25);
  EXPECT_TRUE(piecesStillThere);
  EXPECT_EQ(levels->Level(), 1);
  ASSERT_NE(line.manager->GetLevel(), nullptr);  // the same level again
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level A");
  // The lost level's piece was taken out before the rebuild, otherwise level 1 would hold two.
  EXPECT_EQ(line.generator->GetLevels(1)->size(), 1u);
}

TEST_F(LevelGenerationManagerTest, ClearingOneLevelOrItsFirstPiece) {
  testing::LevelLine line = MakeLevelLine({LA});
  line.manager->GenerateLevel(1);
  line.manager->GenerateLevel(1);
  // The list has a single template, yet level 2 can be generated, since numbers past the end reuse
  // the list.
  line.manager->GenerateLevel(2);
  line.manager->ClearFirst(1);
  EXPECT_EQ(line.manager->GetLevels(1)->size(), 1u);
  line.manager->ClearFirst(1);
  // ClearFirst removes pieces but keeps the level's entry, and GetLevel on an empty entry throws.
  // Clear(level) below drops the entry itself, after which GetLevels gives null.
  EXPECT_THROW(line.manager->GetLevel(1), std::out_of_range);  // an entry with nothing left
  // False tells the caller that there was no piece left to clear.
  EXPECT_FALSE(line.generator->ClearFirst(1));
  line.manager->Clear(2);
  EXPECT_EQ(line.manager->GetLevels(2), nullptr);
  line.manager->Clear(9);  // no entry: nothing
}

TEST_F(LevelGenerationManagerTest, DelayedClearsWaitForGameTime) {
  testing::LevelLine line = MakeLevelLine({LA}, false);  // the ticks must not build level 1
  line.manager->GenerateLevel(1);
  line.manager->GenerateLevel(1);
  line.manager->GenerateLevel(3);
  // In the delayed forms the seconds come first and the level number second.
  line.manager->Clear(1.0f, 3);
  line.manager->ClearFirst(1.0f, 1);
  line.manager->ClearFirst(2.0f);  // the current level (1) at that later moment
  engine.Tick(0.5f);
  EXPECT_NE(line.manager->GetLevels(3), nullptr);
  // Game time is now 1.1 seconds, so both one-second clears have run: level 3 is gone and level 1
  // has lost one of its two pieces.
  engine.Tick(0.6f);
  EXPECT_EQ(line.manager->GetLevels(3), nullptr);
  EXPECT_EQ(line.manager->GetLevels(1)->size(), 1u);
  engine.Tick(1.0f);
  // At 2.1 seconds the last clear has taken the second piece. The list is empty but not null,
  // because ClearFirst leaves the entry in place.
  EXPECT_TRUE(line.manager->GetLevels(1)->empty());
}

TEST_F(LevelGenerationManagerTest, TemplatesAndUnsupportedOperations) {
  testing::LevelLine line = MakeLevelLine({LA, LB});
  levels->SetLevel(2);
  EXPECT_EQ(line.manager->GetTemplate(), LB);
  // Level 3 lies past the two authored levels and comes back to the one used longest ago.
  EXPECT_EQ(line.manager->GetTemplate(3), LA);
  EXPECT_THROW(line.manager->ResetGeneration(), NotImplementedError);
  EXPECT_THROW(line.generator->ResetPosition(), NotImplementedError);
}

TEST_F(LevelGenerationManagerTest, TheOwnGenerationsBypassTheEventsTheInheritedOnesRaiseThem) {
  testing::LevelLine line = MakeLevelLine({LA});
  int before = 0, after = 0;
  const Subscription beforeGenerateListener = line.manager->OnBeforeGenerate().Subscribe(this, [&] { ++before; });
  const Subscription generateListener = line.manager->OnGenerate().Subscribe(this, [&](SceneObject*) { ++after; });
  line.manager->GenerateLevel();
  line.manager->GenerateLevel(4);
  // Neither counter can go below zero, so a sum of 0 means that both events stayed silent.
  EXPECT_EQ(before + after, 0);
  // The inherited Generate raises one pair of events for each piece, hence 2 and 2.
  line.manager->Generate(2);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
}

TEST_F(LevelGenerationManagerTest, ASecondManagerGivesWayToTheFirst) {
  testing::LevelLine line = MakeLevelLine({LA});
  testing::LevelLine duplicate = MakeLevelLine({LB});
  // Held as a Ref because the duplicate's object is destroyed during the tick, after which a raw
  // pointer could not be checked.
  Ref<SceneObject> duplicateObject = duplicate.object;
  EXPECT_EQ(LevelGenerationManager::Instance(), line.manager);
  engine.Tick(0.016f);
  EXPECT_FALSE(duplicateObject);
  EXPECT_EQ(line.manager->GetLevel()->Name(), "Level A");  // only the first one generated
}

TEST_F(LevelGenerationManagerTest, AnEmptyLevelListIsLoggedNotThrownAtTheLevelEvents) {
  LogCapture log;
  testing::LevelLine line = MakeLevelLine({});
  engine.Tick(0.016f);
  // The provider throws out_of_range for an empty list; on the way through the level events this
  // becomes a log entry, so the tick completes and no level exists.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "generating the level failed"));
  EXPECT_EQ(line.manager->GetLevel(), nullptr);
}

}  // namespace
}  // namespace lv

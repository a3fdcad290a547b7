// Modifiers that drive the object manager: a fixed amount per level with a finish,
// clearing on destruction, and a count limit on the collector.
#include <gtest/gtest.h>

#include <string>

#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/CountBasedCollectorModifier.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::Live;

// Runs modifiers that sit on the same object as a line of pieces and act on its generation manager
// or collector. The fixed amount is built on the first frame and again inside CompleteLevel, while
// the count limit is applied as a frame runs. Destroyed pieces go only when a frame ends, so tests
// tick before they check that references are dead.
class AmountGenerationModifierTest : public testing::GenerationTest {
 protected:
  TemplateRef finish = testing::Piece("Finish", 5, 0);
};

TEST_F(AmountGenerationModifierTest, FivePiecesAndTheFinishEveryLevel) {
  LevelManager& levels = AddLevelManager();
  testing::PieceLine line = MakePieceLine({A, B, C}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<AmountGenerationModifier>().NumberOfPieces = 5;
  });
  line.manager->_finishTemplate = finish;
  engine.Tick(0.016f);  // first frame: the batch (the level's own initialisation adds nothing)
  std::vector<std::string> first = Live(line);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first.back(), "Finish");
  EXPECT_NEAR(testing::BeginningOf(*line.manager->GetGeneratedObjects()[0]).z, 0, 1e-4);

  for (int level = 0; level < 2; ++level) {
    levels.StartLevel();
    levels.WinLevel();
    levels.CompleteLevel();  // clears, resets, and the next initialisation builds again
    // Read with no tick in between: the new batch must already stand when CompleteLevel returns.
    std::vector<std::string> again = Live(line);
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again.back(), "Finish");
    // Five pieces of length 10 put the finish at z = 50. Had the position not been reset, the new
    // line would have started at the end of the old one and the finish would lie further on.
    EXPECT_NEAR(testing::BeginningOf(*line.manager->GetGeneratedObjects().back()).z, 50, 1e-4);
    engine.Tick(0.016f);
    EXPECT_EQ(line.manager->GetGeneratedObjects().size(), 6u);  // the old ones are gone
  }
}

TEST_F(AmountGenerationModifierTest, WithoutTheFinishOnlyThePieces) {
  AddLevelManager();
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) {
    auto& amount = o.AddComponent<AmountGenerationModifier>();
    amount.NumberOfPieces = 3;
    amount.GenerateFinish = false;
  });
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line), (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(AmountGenerationModifierTest, AnEmptyPieceListIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  AddLevelManager();
  testing::PieceLine line = MakePieceLine({}, Vec3{0}, [](SceneObject& o) { o.AddComponent<AmountGenerationModifier>(); });
  // A finish is available, yet the line stays empty: when the pieces fail, the finish is not laid
  // either.
  line.manager->_finishTemplate = finish;
  engine.Tick(0.016f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "generating the pieces failed"));
  EXPECT_TRUE(Live(line).empty());
}

TEST_F(AmountGenerationModifierTest, TheFinishNeedsTheObjectManager) {
  LogCapture log;
  AddLevelManager();
  testing::LevelLine levels;
  {
    Engine::ConstructionScope scope(engine);
    // This line is driven by a manager for level pieces, so the two pieces can be made but the
    // finish, which needs an object manager, cannot.
    levels = MakeLevelLine({testing::LevelPiece("Level A")}, false);
    levels.object->AddComponent<AmountGenerationModifier>().NumberOfPieces = 2;
  }
  engine.Tick(0.016f);
  EXPECT_EQ(levels.collector->Collection().size(), 2u);  // the pieces were made first
  EXPECT_TRUE(log.Contains(LogLevel::Error, "generating the finish needs an object GenerationManager"));
}

TEST_F(AmountGenerationModifierTest, DestroyingTheModifierClearsWhatWasGenerated) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<DestructionGenerationManagerModifier>();
  });
  line.manager->Generate(3);
  // Copied before the line is destroyed, because the manager and its list go with the object.
  std::vector<Ref<SceneObject>> made(line.manager->GetGeneratedObjects());
  line.object->Destroy();
  engine.Tick(0.016f);
  // A second frame leaves room for destructions that are requested only while the line itself is
  // being destroyed.
  engine.Tick(0.016f);
  for (const auto& o : made) EXPECT_FALSE(o);
}

TEST_F(AmountGenerationModifierTest, TheCountLimitDestroysTheOldestInOneFrame) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) { o.AddComponent<CountBasedCollectorModifier>(); });
  line.manager->Generate(33);
  std::vector<Ref<SceneObject>> made(line.manager->GetGeneratedObjects());
  engine.Tick(0.016f);
  EXPECT_EQ(line.manager->GetGeneratedObjects().size(), 30u);
  // With a limit of 30, the surplus of 33 - 30 = 3 comes off the front: entries 0 to 2 are gone
  // and 3 to 32 live on, all within a single tick.
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(static_cast<bool>(made[i]), i >= 3) << i;
  line.object->GetComponent<CountBasedCollectorModifier>()->_maxCount = -4;  // reads as none
  engine.Tick(0.016f);
  EXPECT_TRUE(line.manager->GetGeneratedObjects().empty());
}

}  // namespace
}  // namespace lv

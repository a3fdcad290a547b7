// Modifiers that add objects or keep generating by distance: the start object once, the
// finish that stops endless generation, endless generation up to the distance in one
// frame, and old pieces dropped by distance from the camera target's Target.
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/CameraTarget.h"
#include "game/generation/DistanceBasedCollectorModifier.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/ObjectGenerationManagerModifier.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using testing::Live;

// Hangs generation modifiers on a line of pieces and checks which pieces are alive afterwards. The
// lambda given to MakePieceLine adds the modifiers to the line's object. The line is then driven
// either by direct Generate calls or by engine ticks, which let the distance-based modifiers act.
// Those modifiers measure from the object in CameraTarget::Target, so a distance test needs
// AddTarget first, then moves the returned object and ticks again to see the effect.
class ObjectModifierTest : public testing::GenerationTest {
 protected:
  /// The bride stand-in the distances are measured from.
  SceneObject& AddTarget(Vec3 at) {
    SceneObject& bride = engine.CreateObject("Bride");
    bride.SetPosition(at);
    // The component sits on an object of its own and only points at the bride. Tests move the
    // returned bride, not the component's owner, to change the measured distance.
    auto& target = engine.CreateObject("Camera Target").AddComponent<CameraTarget>();
    target.Target = bride;
    return bride;
  }
  // Each piece carries the end point 30 further along z, so distances can be counted in steps of
  // 30.
  TemplateRef Long = testing::Piece("Long", 30, 0);
};

TEST_F(ObjectModifierTest, TheStartObjectComesFirstAndOnce) {
  const TemplateRef start = testing::Piece("Start", 3, 0);
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [&](SceneObject& o) {
    o.AddComponent<StartObjectGenerationManagerModifier>()._objectTemplate = start;
  });
  line.manager->Generate();
  line.manager->Generate(2);
  // The start object comes on top of the three ordinary pieces asked for, and the second Generate
  // call does not repeat it.
  EXPECT_EQ(Live(line), (std::vector<std::string>{"Start", "A", "A", "A"}));
  auto* modifier = line.object->GetComponent<StartObjectGenerationManagerModifier>();
  EXPECT_EQ(modifier->_generatedObject, line.manager->GetGeneratedObjects()[0]);
  // The start piece is 3 long, so the first ordinary piece has to begin at z = 3 instead of 0.
  EXPECT_NEAR(testing::BeginningOf(*line.manager->GetGeneratedObjects()[1]).z, 3, 1e-4);
  // Clearing the modifier takes away its own start object and leaves the three A pieces standing.
  modifier->Clear();
  EXPECT_EQ(Live(line).size(), 3u);
}

TEST_F(ObjectModifierTest, EndlessGenerationFillsUpToTheDistanceInOneFrame) {
  SceneObject& bride = AddTarget(Vec3{0});
  testing::PieceLine line = MakePieceLine({Long}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
  });
  // The end point goes 30, 60, 90, 120 within this single tick; 90 is still closer than the
  // default distance of 100, so a fourth piece is needed.
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line).size(), 4u);  // 120 away: the first end point not closer than 100
  EXPECT_NEAR(line.manager->EndPoint()->Position().z, 120, 1e-3);
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line).size(), 4u);
  // The end at 120 is now only 75 ahead, below 100, so the next tick has to add a piece.
  bride.SetPosition({0, 0, 45});
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line).size(), 5u);  // one more: 150 - 45 = 105
}

TEST_F(ObjectModifierTest, EndlessGenerationStopsOnPiecesThatGoNowhere) {
  LogCapture log;
  AddTarget(Vec3{0});
  // This piece does not move the end point, so the distance could never be reached. The modifier
  // has to give up after one piece and log a warning instead of looping forever.
  testing::PieceLine line = MakePieceLine({testing::Plain("Dot")}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
  });
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "endless generation stalled"));
}

TEST_F(ObjectModifierTest, DistancesAreClampedToTheReasonableRange) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
    o.AddComponent<DistanceBasedCollectorModifier>();
  });
  auto* endless = line.object->GetComponent<EndlessGenerationManagerModifier>();
  auto* behind = line.object->GetComponent<DistanceBasedCollectorModifier>();
  EXPECT_EQ(endless->Distance(), 100);
  EXPECT_EQ(behind->Distance(), 40);
  struct Case { float written, stored; };
  // The stored range is 0 to 10000 for both modifiers: 20000 comes back as 10000, -5 as 0, and 250
  // is kept as written.
  for (Case c : {Case{20000, 10000}, Case{-5, 0}, Case{250, 250}}) {
    endless->SetDistance(c.written);
    behind->SetDistance(c.written);
    EXPECT_EQ(endless->Distance(), c.stored);
    EXPECT_EQ(behind->Distance(), c.stored);
  }
}

TEST_F(ObjectModifierTest, TheFinishStopsEndlessGeneration) {
  AddTarget(Vec3{0});
  testing::PieceLine line = MakePieceLine({Long}, Vec3{0}, [&](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
    o.AddComponent<FinishObjectGenerationManagerModifier>()._objectTemplate = testing::Piece("Finish", 5, 0);
  });
  engine.Tick(0.016f);
  line.object->GetComponent<FinishObjectGenerationManagerModifier>()->Generate();
  EXPECT_EQ(Live(line).back(), "Finish");
  EXPECT_FALSE(line.object->GetComponent<EndlessGenerationManagerModifier>()->Enabled());
  // At 500 the target is far past the end of the line, so an endless modifier that was still
  // enabled would add pieces on the next tick.
  CameraTarget::Instance()->Target->SetPosition({0, 0, 500});
  engine.Tick(0.016f);
  // Four long pieces from the first tick plus the finish.
  EXPECT_EQ(Live(line).size(), 5u);
}

TEST_F(ObjectModifierTest, PiecesFartherThanTheDistanceBehindAreDropped) {
  SceneObject& bride = AddTarget(Vec3{0});
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<DistanceBasedCollectorModifier>();
  });
  line.manager->Generate(10);  // pivots at z = 2, 12, ..., 92
  engine.Tick(0.016f);
  EXPECT_EQ(Live(line).size(), 10u);
  bride.SetPosition({0, 0, 82});  // 80 and more behind go; 42 is exactly at 40 and stays
  engine.Tick(0.016f);
  // Seen from 82, the pivots at 2, 12, 22 and 32 are 80, 70, 60 and 50 behind, all over the
  // default 40, so four of ten go.
  ASSERT_EQ(line.manager->GetGeneratedObjects().size(), 6u);
  EXPECT_NEAR(line.manager->GetGeneratedObjects()[0]->Position().z, 42, 1e-4);
  // A first entry destroyed elsewhere does not block the check.
  line.manager->GetGeneratedObjects()[0]->Destroy();
  engine.Tick(0.016f);
  bride.SetPosition({0, 0, 92});
  engine.Tick(0.016f);
  // The piece at 42 was the one destroyed. From 92 the next one, at 52, is exactly 40 behind and
  // stays, so it is now first.
  EXPECT_NEAR(line.manager->GetGeneratedObjects()[0]->Position().z, 52, 1e-4);
}

TEST_F(ObjectModifierTest, WithoutACameraTargetNothingIsMeasured) {
  testing::PieceLine line = MakePieceLine({A}, Vec3{0}, [](SceneObject& o) {
    o.AddComponent<EndlessGenerationManagerModifier>();
    o.AddComponent<DistanceBasedCollectorModifier>();
  });
  engine.Tick(0.016f);
  EXPECT_TRUE(Live(line).empty());
}

}  // namespace
}  // namespace lv

// Whole levels played through injected touches alone: a touch starts the run, drags steer
// onto pick-ups, an obstacle cuts the veil, a ramp launches a flight that lands, and the
// finish ends in a win with the groom's reaction; a hole ends in a loss.
#include "tests/content/characters/RunnerFixture.h"

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/CuttedPieceBehaviour.h"
#include "game/gameplay/PikupClosePart.h"

namespace lv {
namespace {

using HapticOp = RecordingHapticService::Operation;

class RunnerLevelPlayTest : public RunnerFixture {
 protected:
  // Two pieces end to end (joined, so the follower runs on), pick-ups, an obstacle on the
  // left, a ramp, a row of twelve pick-ups in the middle and the finish.
  void BuildWinLevel() {
    RoadData first = AddRoad("RoadA", {0, 0, 0}, {0, 0, 30});
    RoadData second = AddRoad("RoadB", {0, 0, 30}, {0, 0, 72});
    connection = SplineConnection::Create({first.Path->Point(first.Path->PointCount() - 1), second.Path->Point(0)});
    for (float z : {5.0f, 8.0f, 11.0f}) BuildPickUp(engine, nullptr, {0, 0, z}, 2);
    BuildPickUp(engine, nullptr, {1.5f, 0, 15}, 3);
    obstacle = &BuildObstacle(engine, nullptr, {-1.3f, 0, 20}, Quat(1, 0, 0, 0), 1.5f);
    BuildRamp(engine, nullptr, {0, 0, 33}, Quat(1, 0, 0, 0), 3, 3, 1);
    for (int i = 0; i < 12; ++i) row.push_back(&BuildPickUp(engine, nullptr, {0, 0, 48.0f + i}, 1));
    finish = AddFinish({0, 0, 64});
    AddBride(first);
  }

  int VeilLength() const { return bride.veil->GetCurrentBridalVeilLenght(); }
  bool Flying() const { return bride.player->IsFlying(); }

  std::shared_ptr<SplineConnection> connection;
  SceneObject* obstacle = nullptr;
  std::vector<PikupClosePart*> row;
  FinishRig finish;
};

TEST_F(RunnerLevelPlayTest, TouchesPlayALevelToAHappyWin) {
  BuildWinLevel();
  std::vector<int> lengths;
  const Subscription bridalVeilLenghtChangedListener = bride.veil->OnBridalVeilLenghtChanged.Subscribe(this, [&](int length) { lengths.push_back(length); });
  Frames(2);
  ASSERT_EQ(level->LevelState(), LevelStateType::NotPlaying);

  Tap();
  EXPECT_EQ(level->LevelState(), LevelStateType::Playing);
  EXPECT_TRUE(bride.animator->WasFired("Run"));

  // Straight ahead over three pick-ups worth 2 each: the veil grows one segment at a time.
  ASSERT_TRUE(RunUntil([&] { return bride.bride->Position().z > 12; }, 6));
  EXPECT_EQ(lengths, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(score->Score(), 6);
  EXPECT_EQ(score->BestScore(), 6);
  EXPECT_TRUE(bride.veil->parts[2]->Active());
  EXPECT_FALSE(bride.veil->parts[3]->Active());
  EXPECT_EQ(haptics->Feedback().front(), HapticTypes::LightImpact);

  // Steer right onto the pick-up worth 3.
  DragSideways(10);  // 10 pixels: 15 local units, 0.15 world units
  EXPECT_NEAR(TargetOffset(), 15, 1e-3f);
  DragSideways(90);
  EXPECT_NEAR(TargetOffset(), 150, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return bride.bride->Position().z > 16; }, 3));
  EXPECT_EQ(VeilLength(), 3);
  EXPECT_EQ(score->Score(), 9);

  // Past the obstacle on the left, swing the veil into it: it is cut and a piece drops.
  ASSERT_TRUE(RunUntil([&] { return bride.bride->Position().z > 21.2f; }, 3));
  DragSideways(-160);
  Frames(3);
  EXPECT_LT(VeilLength(), 3);
  ASSERT_EQ(DroppedPieces().size(), 1u);
  SceneObject& piece = *DroppedPieces().front();
  const float pieceHeight = piece.Position().y;
  Seconds(0.5f);
  EXPECT_LT(piece.Position().y, pieceHeight - 0.5f);
  EXPECT_FALSE(piece.GetComponent<RigidBody>()->IsKinematic());
  EXPECT_NE(std::find(haptics->Feedback().begin(), haptics->Feedback().end(), HapticTypes::Warning),
            haptics->Feedback().end());

  // Back to the middle: the ramp launches a flight that glides down and lands.
  DragSideways(50);
  ASSERT_TRUE(RunUntil([&] { return Flying(); }, 6));
  EXPECT_TRUE(bride.animator->WasFired("Fly"));
  const float takeOff = bride.bride->Position().y;
  EXPECT_GT(takeOff, 0.5f);  // on the upper part of the slope
  Seconds(1);
  EXPECT_LT(bride.bride->Position().y, takeOff);
  EXPECT_GT(bride.bride->Position().y, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return !Flying(); }, 4));
  EXPECT_NEAR(bride.bride->Position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(cameraRig.gameCamera->Owner().ActiveSelf());

  // The row of twelve pick-ups fills the veil; the finish: camera, groom, walk, win.
  ASSERT_TRUE(RunUntil([&] { return !bride.player->InGame(); }, 12));
  EXPECT_EQ(VeilLength(), 11);
  EXPECT_EQ(finish.camera->Priority(), 20);
  EXPECT_TRUE(bride.animator->WasFired("Win"));
  EXPECT_TRUE(finish.groom->WasFired("Happy"));
  EXPECT_FALSE(finish.groom->WasFired("Sad"));
  EXPECT_EQ(level->LevelState(), LevelStateType::Playing);
  Seconds(0.9f);
  EXPECT_EQ(level->LevelState(), LevelStateType::Playing);
  ASSERT_TRUE(RunUntil([&] { return level->LevelState() == LevelStateType::Won; }, 0.3f));
  EXPECT_EQ(haptics->Feedback().back(), HapticTypes::Success);
  EXPECT_NEAR(glm::length(bride.bride->Position() - finish.targetPoint->Position()), 0, 1e-3f);
}

TEST_F(RunnerLevelPlayTest, AShortVeilMakesTheGroomSad) {
  BuildWinLevel();
  Frames(2);
  Tap();
  // Keep to the right of every pick-up but the one at z 15, and of the ramp's trigger.
  DragSideways(140);  // 2.1 units right
  ASSERT_TRUE(RunUntil([&] { return level->LevelState() == LevelStateType::Won; }, 30));
  EXPECT_EQ(VeilLength(), 0);
  EXPECT_TRUE(finish.groom->WasFired("Sad"));
  EXPECT_FALSE(finish.groom->WasFired("Happy"));
  EXPECT_EQ(score->Score(), 3);
}

TEST_F(RunnerLevelPlayTest, AHoleMakesTheBrideARagdollAndLosesTheLevel) {
  RoadData road = AddRoad("Road", {0, 0, 0}, {0, 0, 40});
  BuildPickUp(engine, nullptr, {0, 0, 4}, 1);
  BuildHole(engine, nullptr, {0, 0, 9}, Quat(1, 0, 0, 0), 3, 1.5f);
  AddFinish({0, 0, 36});
  AddBride(road);
  Frames(2);
  Tap();
  int shakesHeavy = 0;
  const Subscription cameraShakeListener = EffectsManager::CameraShake().Subscribe(this, [&](EffectsManager::ImpulseType type) {
    if (type == EffectsManager::ImpulseType::Heavy) ++shakesHeavy;
  });

  ASSERT_TRUE(RunUntil([&] { return !bride.player->InGame(); }, 5));
  const uint64_t contactStep = engine.PhysicsStepCount();
  const double contactTime = engine.GetTime().GameTime();
  EXPECT_FALSE(bride.animator->Enabled());
  EXPECT_FALSE(bride.bride->GetComponent<CapsuleShape>()->Enabled());
  for (const auto& body : bride.ragdoll->_partBodies) {
    EXPECT_FLOAT_EQ(body->Drag(), 5);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
  }

  ASSERT_TRUE(RunUntil([&] { return level->LevelState() == LevelStateType::Lost; }, 3));
  // LoseLeveldelay (1 s) after the ragdoll turned to triggers, two physics steps after the contact.
  EXPECT_GE(engine.PhysicsStepCount(), contactStep + 2);
  EXPECT_NEAR(engine.GetTime().GameTime() - contactTime, 1.0 + 2 * 0.02, 2 * kFrame + 1e-3);
  EXPECT_EQ(shakesHeavy, 1);
  EXPECT_EQ(impulseSource->RawSignal(), shakes);
  EXPECT_EQ(haptics->Feedback().back(), HapticTypes::Failure);
  for (const auto& shape : bride.ragdoll->_partShapes) EXPECT_TRUE(shape->IsTrigger());
  for (const auto& body : bride.ragdoll->_partBodies) EXPECT_FALSE(body->IsKinematic());

  // The limbs drop through the road into the hole.
  const float limb = bride.ragdoll->_partBodies[0]->Owner().Position().y;
  Seconds(0.5f);
  EXPECT_LT(bride.ragdoll->_partBodies[0]->Owner().Position().y, limb - 0.3f);
  EXPECT_EQ(score->Score(), 1);
}

}  // namespace
}  // namespace lv

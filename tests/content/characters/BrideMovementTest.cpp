// The bride between the start and the finish: following the target on the ground, the
// flight's glide, spin and landing, and the pick-up's score and pop-up.
#include "tests/content/characters/RunnerFixture.h"

#include "game/gameplay/PikupClosePart.h"

namespace lv {
namespace {

// Lays an 80-unit straight road with a bride on it, then drives her by calling the contact
// handlers of her player directly instead of waiting for physics to report a touch. Tests call
// Start() first, then hand over a contact with a ramp, pick-up or finish, and advance whole frames
// to check timed results. Height, fired triggers, score, pop-ups and recorded haptics come from
// the shared fixture's world.
class BrideMovementTest : public RunnerFixture {
 protected:
  BrideMovementTest() {
    road = AddRoad("Road", {0, 0, 0}, {0, 0, 80});
    AddBride(road);
    Frames(2);
    // The handler is given this object as the ramp; its tag is set here, but no shape, so
    // TakeOffAt supplies the contact.
    launch = &engine.CreateObject("Launch");
    launch->SetTag("Fly");
  }
  void Start() {
    level->StartLevel();
    Frames(1);
  }
  // Clears y before adding, so `height` is absolute: from y 0.3, a height of 3 gives 3, not 3.3.
  // She must be moved before the contact, which starts the flight from there.
  void TakeOffAt(float height) {
    bride.bride->SetPosition(bride.bride->Position() * Vec3(1, 0, 1) + Vec3(0, height, 0));
    Contact contact;
    contact.other = launch;
    bride.player->OnTriggerContact(contact);
  }
  float Height() const { return bride.bride->Position().y; }

  RoadData road;
  SceneObject* launch = nullptr;
};

TEST_F(BrideMovementTest, SheRunsOnTheGroundAtTheTargetAndReportsProgress) {
  Start();
  EXPECT_TRUE(bride.player->InGame());
  Seconds(3);
  const Vec3 target = bride.steering->TargetPoint()->Position();
  EXPECT_NEAR(bride.bride->Position().x, target.x, 1e-4f);
  EXPECT_NEAR(bride.bride->Position().z, target.z, 1e-4f);
  EXPECT_NEAR(Height(), 0, 1e-4f);
  EXPECT_GT(level->Progress(), 0.05f);
  EXPECT_NEAR(level->Progress(), bride.follower->RelativePosition(), 1e-6f);
}

TEST_F(BrideMovementTest, AGlideFromThreeUnitsTakesTheFlightDuration) {
  // Replaces the fixture's 2 seconds before the flight begins: 3 units in 10 seconds is 0.3 units
  // a second.
  settings->FlyDuration = 10;
  Start();
  TakeOffAt(3);
  ASSERT_TRUE(bride.player->IsFlying());
  EXPECT_TRUE(bride.animator->WasFired("Fly"));
  EXPECT_FALSE(cameraRig.gameCamera->Owner().ActiveSelf());
  const float yaw = bride.bride->LocalEulerAngles().y;
  Frames(1);
  // DeltaAngle keeps the difference right when the yaw wraps past 360.
  EXPECT_NEAR(math::DeltaAngle(yaw, bride.bride->LocalEulerAngles().y), 5, 1e-2f);  // degrees per frame

  // With the frame above this makes 301 frames, about 5.02 seconds, so the height is near 1.495
  // and the tolerance must cover that.
  Seconds(5);
  EXPECT_NEAR(Height(), 1.5f, 0.02f);
  EXPECT_EQ(cameraRig.gameCamera->Follow(), bride.bride);
  EXPECT_TRUE(bride.player->IsFlying());
  Seconds(5);
  EXPECT_NEAR(Height(), 0, 1e-4f);
  // Landed: the one-second turn back, then running again with the camera back on.
  ASSERT_TRUE(RunUntil([&] { return !bride.player->IsFlying(); }, 1.2f));
  EXPECT_TRUE(cameraRig.gameCamera->Owner().ActiveSelf());
  // Looks at the latest trigger because "Run" was already fired when the level started.
  EXPECT_EQ(bride.animator->FiredTriggers().back().hash, Animator::StringToHash("Run"));
}

TEST_F(BrideMovementTest, OverFlatGroundTheFlightLandsAfterTheCameraHandOver) {
  Start();
  TakeOffAt(0);
  // 27 frames here and 6 below bracket the landing between 0.45 and 0.55 seconds.
  Seconds(0.45f);
  EXPECT_EQ(bride.animator->FiredTriggers().back().hash, Animator::StringToHash("Fly"));
  Seconds(0.1f);
  EXPECT_EQ(bride.animator->FiredTriggers().back().hash, Animator::StringToHash("Run"));
  EXPECT_TRUE(bride.player->IsFlying());  // the landing turn runs
  ASSERT_TRUE(RunUntil([&] { return !bride.player->IsFlying(); }, 1.1f));
}

TEST_F(BrideMovementTest, ASecondRampDuringAFlightIsIgnored) {
  Start();
  TakeOffAt(2);
  const size_t fired = bride.animator->FiredTriggers().size();
  Seconds(0.2f);
  TakeOffAt(2.5f);
  // An accepted second ramp would fire "Fly" again. Height proves nothing here, as TakeOffAt
  // itself moves her.
  EXPECT_EQ(bride.animator->FiredTriggers().size(), fired);
}

TEST_F(BrideMovementTest, APickUpGrowsTheVeilAndScoresItsBonusInGreen) {
  Start();
  // At x 4 it lies beyond the road's edge at 2.5, so she cannot run into it and score twice.
  PikupClosePart& pickUp = BuildPickUp(engine, nullptr, {4, 0, 60}, 3);
  Frames(1);
  Contact contact;
  contact.other = &pickUp.Owner();
  bride.player->OnCollisionContact(contact);
  EXPECT_EQ(score->Score(), 3);
  EXPECT_EQ(bride.veil->parts[0]->Active(), true);
  EXPECT_FALSE(pickUp._contactShape->Enabled());
  std::vector<TextPopUp*> shown = popUps->container->Owner().GetComponentsInChildren<TextPopUp>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->textField->text, "+3");
  EXPECT_EQ(shown[0]->textField->color, Color::Green());
  // Comparing the whole list also proves that nothing else buzzed.
  EXPECT_EQ(haptics->Feedback(), std::vector<HapticTypes>{HapticTypes::LightImpact});
}

TEST_F(BrideMovementTest, ASecondFinishContactRestartsTheWalkAndTheLevelIsWonOnce) {
  FinishRig finish = AddFinish({0, 0, 70});
  Start();
  int wins = 0;
  const Subscription levelWinListener = level->OnLevelWin.Subscribe(this, [&] { ++wins; });
  Contact contact;
  contact.other = finish.finish;
  bride.player->OnCollisionContact(contact);
  EXPECT_FALSE(bride.player->InGame());
  EXPECT_EQ(finish.camera->Priority(), 20);
  Seconds(0.5f);
  bride.player->OnCollisionContact(contact);  // nothing guards the finish: a second walk and turn
  // Now 63 frames after the first contact but only 33 after the second, so a win here can only
  // come from the first.
  Seconds(0.55f);
  EXPECT_EQ(level->LevelState(), LevelStateType::Won);  // the first turn's end wins
  // Later walks (hers, and one more when she reaches the gate itself) end; won once.
  Seconds(1.5f);
  EXPECT_EQ(wins, 1);
  EXPECT_NEAR(glm::length(bride.bride->Position() - finish.targetPoint->Position()), 0, 1e-3f);
  EXPECT_EQ(haptics->Feedback().back(), HapticTypes::Success);
}

}  // namespace
}  // namespace lv

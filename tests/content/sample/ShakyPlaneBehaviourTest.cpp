/*
 * Moves the cube into the sample level's planes by hand and checks what a contact sets off: score,
 * camera shake, a coloured pop-up, rewards, and on a finish plane a countdown to the win or loss.
 * The level is started in the constructor and no finger is held, so the cube moves only when a
 * test places it. A contact needs PlaceCubeBefore and then PlaceCubeIn, since it is entering the
 * plane that counts. The last test builds a bare plane and cube without the fixture to show that a
 * plane can do without its managers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/TextPopUp.h"
#include "tests/content/sample/SampleFixture.h"

namespace lv {
namespace {

class ShakyPlaneBehaviourTest : public SampleFixture {
 protected:
  ShakyPlaneBehaviourTest() {
    subscriptions.push_back(EffectsManager::CameraShake().Subscribe(this, std::function<void(EffectsManager::ImpulseType)>(
                                                      [this](EffectsManager::ImpulseType type) { shakes.push_back(type); })));
    // The fixture leaves the level not playing; it is started directly because a touch would also
    // drive the cube.
    level->StartLevel();
  }

  template <class T>
  std::vector<T*> All() const {
    // Passing true includes inactive objects, which the plain call used for the pop-ups below
    // leaves out.
    return engine.FindObjectsOfType<T>(true);
  }

  // Declared before the subscriptions, so it is destroyed after them and the shake handler never
  // outlives the list it writes to.
  std::vector<EffectsManager::ImpulseType> shakes;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(ShakyPlaneBehaviourTest, EveryContactShakesPopsUpInThePlanesColourAndScoresAgain) {
  ShakyPlaneBehaviour& plane = Plane(0);
  PlaceCubeBefore(plane);
  PlaceCubeIn(plane);
  EXPECT_EQ(score->Score(), plane.scoreToAdd);
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_EQ(shakes[0], EffectsManager::ImpulseType::Light);
  const std::vector<TextPopUp*> popUps = engine.FindObjectsOfType<TextPopUp>();  // showing, not parked
  ASSERT_EQ(popUps.size(), 1u);
  const TextLabel* label = popUps[0]->Owner().GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, plane.popUpText);
  const Color planeColour = plane.meshRenderer->SharedMaterial()->MainColor();
  EXPECT_FLOAT_EQ(label->color.r, planeColour.r);
  EXPECT_FLOAT_EQ(label->color.g, planeColour.g);
  EXPECT_FLOAT_EQ(label->color.b, planeColour.b);

  // No once-only guard: leaving and entering again scores again.
  PlaceCubeBefore(plane);
  // The step back out in front of the plane ends the first contact; without it the cube would
  // simply stay inside and nothing new would be entered.
  PlaceCubeIn(plane);
  EXPECT_EQ(score->Score(), 2 * plane.scoreToAdd);
  EXPECT_EQ(shakes.size(), 2u);
  EXPECT_EQ(level->LevelState(), LevelStateType::Playing);  // not a finish plane
}

TEST_F(ShakyPlaneBehaviourTest, LosingFinishPlaneLosesTwoGameSecondsAfterTheContactWithTheScoreAlreadyRaised) {
  ShakyPlaneBehaviour& finish = FinishPlane();
  finish.win = false;
  double contactTime = -1, lostTime = -1;
  int scoreAtLoss = -1;
  // The score rises at the moment of contact, so its first change gives the contact time. The
  // check for a negative value keeps later changes from overwriting it.
  const Subscription scoreChangeListener = score->OnScoreChange.Subscribe(this, std::function<void()>([&] {
    if (contactTime < 0) contactTime = engine.GetTime().GameTime();
  }));
  const Subscription levelLoseListener = level->OnLevelLose.Subscribe(this, std::function<void()>([&] {
    lostTime = engine.GetTime().GameTime();
    scoreAtLoss = score->Score();
  }));
  PlaceCubeBefore(finish);
  PlaceCubeIn(finish);
  ASSERT_GE(contactTime, 0);
  EXPECT_EQ(score->Score(), finish.scoreToAdd);
  EXPECT_EQ(shakes.back(), EffectsManager::ImpulseType::Heavy);

  // Stops 0.05 s, three frames, short of the 2 s countdown, to show that the level is not lost
  // early.
  EXPECT_TRUE(RunUntil([&] { return engine.GetTime().GameTime() >= contactTime + 1.95; }, 3));
  EXPECT_EQ(level->LevelState(), LevelStateType::Playing);
  ASSERT_TRUE(RunUntil([&] { return lostTime >= 0; }, 1));
  EXPECT_GE(lostTime - contactTime, 2 - 1e-4);
  // The countdown can only end on a tick, so the loss may come up to one frame late, about 2.017 s
  // after the contact; 1e-4 allows for rounding.
  EXPECT_LE(lostTime - contactTime, 2 + kFrame + 1e-4);
  EXPECT_EQ(scoreAtLoss, finish.scoreToAdd);
  EXPECT_EQ(level->LevelState(), LevelStateType::Lost);
  // The handlers capture locals of this test by reference, so they are removed before those locals
  // go away.
  score->OnScoreChange.Unsubscribe(this);
  level->OnLevelLose.Unsubscribe(this);
}

TEST_F(ShakyPlaneBehaviourTest, WinningFinishPlaneBurstsItsRewardsAndWins) {
  ShakyPlaneBehaviour& finish = FinishPlane();
  ASSERT_TRUE(finish.win);
  PlaceCubeBefore(finish);
  PlaceCubeIn(finish);
  // Checked right after the contact: the rewards burst at once and do not wait for the countdown.
  EXPECT_EQ(static_cast<int>(All<RewardEntityComponents>().size()), finish.rewardCount);
  // 2.5 s leaves half a second beyond the 2 s countdown.
  EXPECT_TRUE(RunUntil([&] { return level->LevelState() == LevelStateType::Won; }, 2.5f));
}

TEST_F(ShakyPlaneBehaviourTest, ASecondContactWithAFinishPlaneStartsASecondCountdown) {
  ShakyPlaneBehaviour& finish = FinishPlane();
  finish.win = false;
  int losses = 0;
  const Subscription levelLoseListener = level->OnLevelLose.Subscribe(this, std::function<void()>([&] { ++losses; }));
  PlaceCubeBefore(finish);
  PlaceCubeIn(finish);
  // Going out and in again takes six frames, so the second countdown runs about 0.1 s behind the
  // first.
  PlaceCubeBefore(finish);
  PlaceCubeIn(finish);
  EXPECT_EQ(score->Score(), 2 * finish.scoreToAdd);
  // The first countdown loses the level; the second finds it lost and leaves it so.
  EXPECT_TRUE(RunUntil([&] { return losses == 1; }, 2.5f));
  // One more second carries the run well past the end of the second countdown, which must not
  // raise the event again.
  Frames(60);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(level->LevelState(), LevelStateType::Lost);
  level->OnLevelLose.Unsubscribe(this);
}

// Counts the contacts its object receives, to tell that the plane beside it was met.
struct ContactCounter : Component {
  int contacts = 0;
  void OnTriggerContact(const Contact&) override { ++contacts; }
};

// A plane met with none of the managers it reports to (no effects, score or level manager,
// no renderer) counts down and ends quietly.
TEST(ShakyPlaneWithoutManagersTest, AContactWithNothingToReportToEndsQuietly) {
  Engine engine;
  SceneObject& plane = engine.CreateObject("Plane");
  plane.AddComponent<BoxShape>(Vec3(4, 2, 0.2f)).SetTrigger(true);
  auto& shaky = plane.AddComponent<ShakyPlaneBehaviour>();
  // A finish plane with rewards takes the longest path through the contact: burst, countdown and
  // result, each without its manager.
  shaky.isFinish = true;
  shaky.rewardCount = 3;
  auto& counter = plane.AddComponent<ContactCounter>();
  SceneObject& cube = engine.CreateObject("Cube");
  cube.SetPosition(Vec3(0, 0, -2));
  cube.AddComponent<BoxShape>(Vec3(1));
  // Kinematic, so the cube stays where SetPosition puts it instead of falling.
  cube.AddComponent<RigidBody>().SetKinematic(true);
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
  cube.SetPosition(Vec3(0));
  // 180 frames are 3 s, enough for the 2 s countdown to run out and try to end a level that does
  // not exist.
  for (int i = 0; i < 180; ++i) engine.Tick(1.0f / 60);
  // Without this count the test would also pass if the cube had never touched the plane.
  EXPECT_EQ(counter.contacts, 1);
  EXPECT_EQ(engine.FindObjectOfType<LevelManager>(), nullptr);
}

}  // namespace
}  // namespace lv

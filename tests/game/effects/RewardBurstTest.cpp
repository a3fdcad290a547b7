// Reward bursts: spawn points from screen and world positions, the scatter, the flight to
// the target rectangle and the destruction after arrival.
#include "tests/game/effects/EffectsFixture.h"

#include "engine/input/Input.h"

namespace lv {
namespace {

class RewardBurstTest : public EffectsFixture {
 protected:
  RewardBurstTest() {
    settings = std::make_shared<RewardEntitySettings>();
    settings->BurstRadiusMultiplier = RangeFloat(50, 100);
    settings->TimeToScatterPoint = RangeFloat(0.2f, 0.4f);
    settings->TimeToFinalPoint = RangeFloat(0.5f, 1.0f);
    settings->DisableAfterSeconds = 2;
    effects->rewardMachineOptions.defaultTemplate = MakeTemplate("Coin", [this](SceneObject& root) {
      UIRect& rect = root.AddComponent<UIRect>();
      RewardEntityComponents& entity = root.AddComponent<RewardEntityComponents>();
      entity._rect = &rect;
      entity._settings = settings;
    });
  }

  std::vector<RewardEntityComponents*> Entities() const {
    return target->Owner().GetComponentsInChildren<RewardEntityComponents>(true);
  }

  std::shared_ptr<RewardEntitySettings> settings;
};

TEST_F(RewardBurstTest, NoEntitiesForZeroOrNegativeCounts) {
  effects->ShowRewardBurstScreenSpace(0);
  effects->ShowRewardBurstScreenSpace(-3);
  EXPECT_TRUE(Entities().empty());
  EXPECT_TRUE(container->Owner().GetComponentsInChildren<RewardEntityComponents>(true).empty());
}

TEST_F(RewardBurstTest, EntitiesScatterWithinTheRadiusThenReachTheTargetAndVanish) {
  effects->ShowRewardBurstScreenSpace(8);
  auto entities = Entities();
  ASSERT_EQ(entities.size(), 8u);
  // Moved under the target, keeping the screen place: the container's centre is the
  // target's anchor minus its anchored position.
  const Vec2 spawn = entities[0]->Rect()->anchoredPosition;
  for (auto* e : entities) EXPECT_EQ(e->Rect()->anchoredPosition, spawn);
  EXPECT_NEAR(spawn.x, -300, 1e-3f);
  EXPECT_NEAR(spawn.y, -800, 1e-3f);

  Run(0.2f);  // the shortest scatter has just ended
  for (auto* e : entities) EXPECT_LE(glm::length(e->Rect()->anchoredPosition - spawn), 100.0f + 1e-3f);
  Run(1.3f);  // 1.5 s: every flight (at most 0.4 + 1.0 s) has arrived
  for (auto* e : Entities()) EXPECT_EQ(e->Rect()->anchoredPosition, Vec2(0, 0));
  EXPECT_EQ(Entities().size(), 8u);
  Run(2.0f);  // 3.5 s: every entity has been gone for a while
  EXPECT_TRUE(Entities().empty());
}

TEST_F(RewardBurstTest, ZeroRadiusHoldsEntitiesAtTheSpawnPointUntilTheyFly) {
  settings->BurstRadiusMultiplier = RangeFloat(0, 0);
  settings->TimeToScatterPoint = RangeFloat(0.5f, 0.5f);
  effects->ShowRewardBurstScreenSpace(3);
  auto entities = Entities();
  const Vec2 spawn = entities[0]->Rect()->anchoredPosition;
  Run(0.4f);
  for (auto* e : entities) EXPECT_EQ(e->Rect()->anchoredPosition, spawn);
  Run(0.3f);
  for (auto* e : entities) EXPECT_NE(e->Rect()->anchoredPosition, spawn);
}

TEST_F(RewardBurstTest, ScreenSpawnPointIsTakenFromTheTruncatedScreenCentre) {
  Input::Of(engine).SetScreen(1081, 1921, 400);
  settings->BurstRadiusMultiplier = RangeFloat(0, 0);
  // Spawned on the container's anchor plus (541, 961); measured on the screen.
  effects->ShowRewardBurstScreenSpace(1, Vec2(1081, 1921));
  UIRect& rect = *Entities()[0]->Rect();
  const ScreenRect box = rect.GetScreenRect();
  const Vec2 pivot = box.min + box.size * rect.pivot;
  const ScreenRect containerBox = container->GetScreenRect();
  const Vec2 expected = containerBox.min + containerBox.size * 0.5f + Vec2(541, 961) * container->CanvasScale();
  EXPECT_NEAR(pivot.x, expected.x, 1e-2f);
  EXPECT_NEAR(pivot.y, expected.y, 1e-2f);
}

TEST_F(RewardBurstTest, WorldBurstWithoutSpawnPointStartsAtTheLowerLeftCorner) {
  settings->BurstRadiusMultiplier = RangeFloat(0, 0);
  effects->ShowRewardBurstWorldSpace(1);
  UIRect& rect = *Entities()[0]->Rect();
  const ScreenRect box = rect.GetScreenRect();
  const Vec2 pivot = box.min + box.size * rect.pivot;
  EXPECT_NEAR(pivot.x, 0, 1e-2f);
  EXPECT_NEAR(pivot.y, 0, 1e-2f);
}

}  // namespace
}  // namespace lv

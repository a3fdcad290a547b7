// The skins manager: skins by level, blends over time, interruption, event order, stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Drives a SkinsManager in a small engine world and checks what it announces. Recorder subscribes
// to both manager events and writes them into one list, so the order of blend steps and
// announcements can be compared, and it keeps the road colour of each step. Where only later
// events matter, it is attached after the starting skin is set, which keeps the set-up out of the
// record. With a lerp time of 0 a change completes inside the call; with a longer one the test has
// to run frames with Tick.
struct Recorder {
  std::vector<std::string> events;
  std::vector<Color> roadColors;
  void Attach(SkinsManager& m) {
    // The handlers capture this, so a Recorder must not be copied or moved once attached.
    subscriptions.push_back(m.OnLerpingSkinChange.Subscribe(this, [this](Skin* s) {
      events.push_back("lerp");
      roadColors.push_back(s->GetColor(kRoad));
    }));
    // The skin is null when the change was to an empty reference, so the name is read only after a
    // check.
    subscriptions.push_back(m.OnActiveSkinChange.Subscribe(&events, [this](Skin* s) { events.push_back("active:" + (s ? s->name : "none")); }));
  }
  // Declared last and so destroyed first, which ends the handlers before the lists they write to
  // are gone.
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST(SkinsManagerTest, LevelsMapToSkinsInRunsThatRepeat) {
  SkinsWorld world(4);
  // Levels count from 1. With four skins, level 9 gives (9 - 1) % 4 = 0 and level 12 gives 11 % 4
  // = 3.
  for (auto [level, index] : std::vector<std::pair<int, int>>{{1, 0}, {4, 3}, {5, 0}, {9, 0}, {12, 3}})
    EXPECT_EQ(world.manager->GetSkinIndexForLevel(level), index) << level;
  SkinsWorld three(3);
  three.manager->SetLevelsPerSkin(2);
  // With runs of two, level 3 gives (3 - 1) / 2 = 1, and level 7 gives 3, which wraps to 0.
  const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0};
  for (int level = 1; level <= 8; ++level) EXPECT_EQ(three.manager->GetSkinIndexForLevel(level), expected[level - 1]);
  EXPECT_EQ(three.manager->GetSkinForLevel(3), three.skins[1].get());
  three.manager->SetLevelsPerSkin(0);
  EXPECT_EQ(three.manager->LevelsPerSkin(), 1);
}

TEST(SkinsManagerTest, FirstFrameTakesTheLevelsSkinAndFollowsLevelChanges) {
  // The world is not started, so that the level and the recorder are in place before the manager's
  // first frame.
  SkinsWorld world(3, 0, false);
  world.levels->SetLevel(2);
  Recorder r;
  r.Attach(*world.manager);
  world.engine.Tick(1 / 60.0f);
  EXPECT_EQ(world.manager->ActiveSkin(), world.skins[1].get());
  // No skin was active before: no blend, only the announcement.
  EXPECT_EQ(r.events, (std::vector<std::string>{"active:Skin 1"}));
  // After the first frame a level change takes effect inside SetLevel. The lerp time is 0, so the
  // checks need no Tick.
  world.levels->SetLevel(3);
  EXPECT_EQ(world.manager->ActiveSkin(), world.skins[2].get());
  EXPECT_EQ(r.events.back(), "active:Skin 2");
  EXPECT_EQ(r.events[r.events.size() - 2], "lerp");  // the first blend step comes first
}

TEST(SkinsManagerTest, AnEmptyCycleDoesNothing) {
  SkinsWorld world(0, 0, false);
  Recorder r;
  r.Attach(*world.manager);
  world.engine.Tick(1 / 60.0f);
  // Index, step and level are each tried with no skins. Wrapping an index by a count of 0 would be
  // a division by zero, so the empty cycle has to be caught first.
  world.manager->ChangeSkin(2);
  world.manager->ChangeSkin(SkinsManager::SkinChangeProcessType::Incremental);
  world.levels->SetLevel(5);
  EXPECT_EQ(world.manager->ActiveSkin(), nullptr);
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(world.manager->GetSkinForLevel(1), nullptr);
}

TEST(SkinsManagerTest, ZeroLerpTimeBlendsInOneStepInsideTheCall) {
  SkinsWorld world(2, 0);
  world.manager->SetActiveSkin(world.skins[0]);
  Recorder r;
  r.Attach(*world.manager);
  world.manager->ChangeSkin(world.skins[1]);
  EXPECT_EQ(r.events, (std::vector<std::string>{"lerp", "active:Skin 1"}));
  EXPECT_EQ(r.roadColors.back(), world.skins[1]->GetColor(kRoad));
}

TEST(SkinsManagerTest, ABlendStepsEveryFrameUntilItReachesTheTarget) {
  SkinsWorld world(2, 1);
  world.manager->SetActiveSkin(world.skins[0]);
  Recorder r;
  r.Attach(*world.manager);
  world.manager->ChangeSkin(world.skins[1]);
  ASSERT_EQ(r.roadColors.size(), 1u);
  EXPECT_EQ(r.roadColors[0], world.skins[0]->GetColor(kRoad));
  // Forty frames are ten more than a one-second blend needs, so the count below also shows that
  // stepping ends at the target.
  for (int i = 0; i < 40; ++i) world.engine.Tick(1 / 30.0f);
  // A step at 0, then one per frame until progress reaches 1: about 30 more.
  EXPECT_GE(r.roadColors.size(), 31u);
  // One more step is allowed because 30 additions of 1/30 may round to just under 1.
  EXPECT_LE(r.roadColors.size(), 32u);
  EXPECT_EQ(r.roadColors.back(), world.skins[1]->GetColor(kRoad));
  // Red goes from 1/3 in the first skin to 2/3 in the second, so it must never drop.
  for (size_t i = 1; i < r.roadColors.size(); ++i) EXPECT_GE(r.roadColors[i].r, r.roadColors[i - 1].r);
  EXPECT_EQ(world.manager->LerpingSkin()->GetColor(kRoad), world.skins[1]->GetColor(kRoad));
  // Entry 0 is the step at progress 0, so entry 15 comes after 15 frames, or 0.5 s. The red
  // expected there is 0.5.
  const Color halfway = r.roadColors[15];
  EXPECT_NEAR(halfway.r, math::Lerp(world.skins[0]->GetColor(kRoad).r, world.skins[1]->GetColor(kRoad).r, 0.5f), 1e-4);
}

TEST(SkinsManagerTest, AnInterruptedBlendRestartsFromTheAbandonedTarget) {
  SkinsWorld world(3, 1);
  world.manager->SetActiveSkin(world.skins[0]);
  world.manager->ChangeSkin(world.skins[1]);
  for (int i = 0; i < 10; ++i) world.engine.Tick(1 / 30.0f);
  Recorder r;
  r.Attach(*world.manager);
  world.manager->ChangeSkin(world.skins[2]);
  // Both events come inside the call: the first step of the new blend and the announcement, which
  // does not wait for the blend to end.
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.roadColors[0], world.skins[1]->GetColor(kRoad));  // not the half-blended colour
  const size_t before = r.roadColors.size();
  world.engine.Tick(1 / 30.0f);
  EXPECT_EQ(r.roadColors.size(), before + 1);  // only one blend runs
  for (int i = 0; i < 40; ++i) world.engine.Tick(1 / 30.0f);
  EXPECT_EQ(r.roadColors.back(), world.skins[2]->GetColor(kRoad));
}

TEST(SkinsManagerTest, ChangingToAnEmptySkinAnnouncesItWithoutBlending) {
  SkinsWorld world(2, 1);
  world.manager->SetActiveSkin(world.skins[0]);
  Recorder r;
  r.Attach(*world.manager);
  world.manager->ChangeSkin(SkinRef());
  EXPECT_EQ(r.events, (std::vector<std::string>{"active:none"}));
  world.engine.Tick(1 / 30.0f);
  // With no active skin there is nothing to blend from, so even a lerp time of 1 gives just the
  // announcement.
  world.manager->ChangeSkin(world.skins[1]);
  EXPECT_EQ(r.events.back(), "active:Skin 1");
  EXPECT_EQ(r.events.size(), 2u);
}

TEST(SkinsManagerTest, SteppingWrapsAroundTheCycle) {
  SkinsWorld world(3);
  // Index 2 is the last of three, so a step forward must wrap to 0, and a step back from there to
  // 2 and not to -1.
  world.manager->ChangeSkin(2);
  world.manager->ChangeSkin(SkinsManager::SkinChangeProcessType::Incremental);
  EXPECT_EQ(world.manager->ActiveSkin(), world.skins[0].get());
  EXPECT_EQ(world.manager->SelectedSkinIndex(), 0);
  world.manager->ChangeSkin(SkinsManager::SkinChangeProcessType::Decremental);
  EXPECT_EQ(world.manager->ActiveSkin(), world.skins[2].get());
  // The drawn value is not fixed, so the test checks only that it is in range and agrees with the
  // active skin.
  for (int i = 0; i < 10; ++i) {
    world.manager->ChangeSkin(SkinsManager::SkinChangeProcessType::Random);
    const int index = world.manager->SelectedSkinIndex();
    EXPECT_TRUE(index >= 0 && index < 3);
    EXPECT_EQ(world.manager->ActiveSkin(), world.skins[static_cast<size_t>(index)].get());
  }
  // An index past the end wraps and is not refused: 7 % 3 = 1.
  world.manager->ChangeSkin(7);
  EXPECT_EQ(world.manager->SelectedSkinIndex(), 1);
}

TEST(SkinsManagerTest, SettingTheCycleMakesItsFirstSkinActiveAtOnce) {
  SkinsWorld world(2);
  std::vector<SkinRef> fresh = {MakeSkin(*world.registry, Color::Green())};
  // ReplaceSkins leaves the choice to the first frame or a later change, whereas SetSkins
  // activates a skin inside the call.
  world.manager->SetSkins(fresh);
  EXPECT_EQ(world.manager->ActiveSkin(), fresh[0].get());
}

}  // namespace
}  // namespace lv

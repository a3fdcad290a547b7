// UIStateController: screens fade in and out with the level state over game time, the
// result screen's texts and count-up, and panel lookup.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "game/level/LevelManager.h"
#include "game/ui/ExampleChildPanel.h"
#include "game/ui/UIStateController.h"

namespace lv {
namespace {

// A second panel type that is never attached to an object, so a lookup by this type has nothing to
// find.
class OtherPanel : public UIPanelBehaviour {};

// Each test gets its own engine holding a level manager and a controller wired to four screens.
// Tests change the level through the manager, advance time with Run and then read the groups and
// labels directly. Most runs last 0.6 s because a single fade takes about 0.5 s here.
class UIStateControllerTest : public ::testing::Test {
 protected:
  UIStateControllerTest() {
    Log::SetConsoleEnabled(false);
    manager = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    // The scope lasts until the constructor returns, so it spans the creation of the UI and every
    // assignment to the controller's fields. The level manager is created before it opens.
    Engine::ConstructionScope scope(engine);
    SceneObject& ui = engine.CreateObject("UI");
    controller = &ui.AddComponent<UIStateController>();
    ready = &Group(ui, "Ready", true);
    playing = &Group(ui, "Playing", true);
    shared = &Group(ui, "Shared", true);  // on the ready and the playing screen
    win = &Group(ui, "Win", false);
    lose = &Group(ui, "Lose", false);
    controller->UIStateReadyToPlay = {LevelStateType::NotPlaying, {ready, shared}};
    controller->UIStatePlaying = {LevelStateType::Playing, {playing, shared}};
    controller->UIStateWin = {LevelStateType::Won, {win}};
    controller->UIStateLose = {LevelStateType::Lost, {lose}};
    // A full count from 0 to 100% takes 2 s, and smaller results take their share: progress 0.5
    // counts for 1 s, 0.3 for 0.6 s.
    controller->tweenDuration = 2;
    levelText = &ui.CreateChild("LevelText").AddComponent<TextLabel>();
    statusText = &ui.CreateChild("StatusText").AddComponent<TextLabel>();
    amountText = &ui.CreateChild("AmountText").AddComponent<TextLabel>();
    ring = &ui.CreateChild("Ring").AddComponent<ProgressRing>();
    controller->levelText = levelText;
    controller->levelStatusText = statusText;
    controller->amountCompleteText = amountText;
    controller->progressFill = ring;
  }
  ~UIStateControllerTest() override { Log::SetConsoleEnabled(true); }

  // Sets only the active flag and leaves alpha as the component starts out, so a group created
  // with shown false need not satisfy Hidden yet.
  UIGroup& Group(SceneObject& parent, const char* name, bool shown) {
    SceneObject& o = parent.CreateChild(name);
    UIGroup& g = o.AddComponent<UIGroup>();
    o.SetActive(shown);
    return g;
  }
  void Run(float seconds) {
    // The cast truncates, so 0.5 is added to round to the nearest tick; a product just below a
    // whole number would otherwise lose one. Run(0.55f) gives 55 ticks of 10 ms.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine.Tick(0.01f);
  }
  // Alpha is compared exactly, so a fade has to land on 1 or 0. A group in mid-fade is neither
  // Shown nor Hidden, which is why tests expect Hidden to be true rather than Shown to be false.
  static bool Shown(const UIGroup* g) {
    return g->Owner().ActiveSelf() && g->alpha == 1 && g->interactable && g->blocksInput;
  }
  static bool Hidden(const UIGroup* g) { return !g->Owner().ActiveSelf() && g->alpha == 0; }

  // The engine is the only member that owns anything; the pointers below refer to objects made
  // through it and are never deleted here.
  Engine engine;
  LevelManager* manager = nullptr;
  UIStateController* controller = nullptr;
  UIGroup *ready = nullptr, *playing = nullptr, *shared = nullptr, *win = nullptr, *lose = nullptr;
  TextLabel *levelText = nullptr, *statusText = nullptr, *amountText = nullptr;
  ProgressRing* ring = nullptr;
};

TEST_F(UIStateControllerTest, FirstNotificationTakesTheForcedPath) {
  Run(0.6f);  // the level manager initialises on its first frame: NotPlaying
  EXPECT_TRUE(Shown(ready));
  EXPECT_TRUE(Shown(shared));
  EXPECT_TRUE(Hidden(playing));
  EXPECT_TRUE(Hidden(win)) << "already hidden groups are faded out as well";
  EXPECT_TRUE(Hidden(lose));
  EXPECT_EQ(controller->LastLevelState(), LevelStateType::NotPlaying);
}

TEST_F(UIStateControllerTest, PlayingToWinFillsTheResultScreenAndCountsUp) {
  Run(0.6f);
  manager->StartLevel();
  Run(0.6f);
  EXPECT_TRUE(Shown(playing));
  EXPECT_TRUE(Shown(shared));
  EXPECT_TRUE(Hidden(ready));
  manager->SetLevel(4);
  manager->SetProgress(0.5f);
  manager->WinLevel();
  // No tick has run since WinLevel, so the texts must be filled in during the notification itself.
  // Level and progress are therefore set before the win.
  EXPECT_EQ(levelText->text, "Level 4");
  EXPECT_EQ(statusText->text, "COMPLETE!");
  EXPECT_EQ(amountText->text, "0%");
  EXPECT_FLOAT_EQ(ring->Progress(), 0) << "the ring fills with the count";
  EXPECT_TRUE(win->Owner().ActiveSelf());
  EXPECT_FALSE(win->interactable) << "a group fading in from hidden is not interactable yet";
  Run(0.5f);
  EXPECT_NE(amountText->text, "50%") << "half done counts up in half of tweenDuration";
  EXPECT_GT(ring->Progress(), 0.2f);
  EXPECT_LT(ring->Progress(), 0.5f);
  // Together with the 0.5 s above this makes 1.05 s, just past the 1 s that a count to 50% needs.
  Run(0.55f);
  EXPECT_EQ(amountText->text, "50%");
  EXPECT_FLOAT_EQ(ring->Progress(), 0.5f);
  EXPECT_TRUE(Shown(win));
  EXPECT_TRUE(Hidden(playing));
  EXPECT_TRUE(Hidden(shared)) << "the win screen does not list the shared group";
}

TEST_F(UIStateControllerTest, AfterAResultTheNextScreenFadesInOnceTheResultIsGone) {
  Run(0.1f);
  manager->StartLevel();
  manager->LoseLevel();
  Run(0.6f);
  // Without this check the loop below would pass trivially if the lose screen had never appeared.
  ASSERT_TRUE(Shown(lose));
  manager->CompleteLevel();
  // An overlap would be brief, so every frame is checked and not just the end. The 110 ticks cover
  // 1.1 s, enough for one fade out followed by one fade in.
  for (int frame = 0; frame < 110; ++frame) {
    engine.Tick(0.01f);
    EXPECT_FALSE(lose->alpha > 0 && ready->alpha > 0) << "both shown at frame " << frame;
  }
  EXPECT_TRUE(Shown(ready));
  EXPECT_TRUE(Hidden(lose));
}

TEST_F(UIStateControllerTest, RetryClosesALostLevelAndStartsItAgainInOneTap) {
  Run(0.1f);
  manager->StartLevel();
  manager->LoseLevel();
  // Counting begins after the first StartLevel, so the single start expected below comes from the
  // retry alone, despite two taps.
  int starts = 0;
  const Subscription startsListener = manager->OnLevelStart.Subscribe(&starts, [&] { ++starts; });
  LevelManager::StartHold loading = manager->HoldStart();  // the level scene on its way
  controller->RetryButtonResponse();
  controller->RetryButtonResponse();  // a second finger
  EXPECT_EQ(manager->LevelState(), LevelStateType::NotPlaying);
  Run(0.1f);
  // Releasing the hold lets the pending start go ahead; five ticks are allowed for it.
  loading.reset();
  Run(0.05f);
  EXPECT_EQ(manager->LevelState(), LevelStateType::Playing);
  EXPECT_EQ(starts, 1);
}

TEST_F(UIStateControllerTest, AScreenFadingOutTakesNoMoreTaps) {
  Run(0.1f);
  manager->StartLevel();
  manager->WinLevel();
  Run(0.6f);
  ASSERT_TRUE(Shown(win));
  manager->CompleteLevel();
  Run(0.1f);
  EXPECT_GT(win->alpha, 0) << "still fading";
  EXPECT_FALSE(win->interactable);
  EXPECT_TRUE(win->blocksInput) << "touches do not fall through to the screens below";
  Run(0.5f);
  EXPECT_TRUE(Hidden(win));
}

TEST_F(UIStateControllerTest, LossShowsFailedAndNoProgressStaysAtZero) {
  Run(0.6f);
  manager->StartLevel();
  Run(0.1f);
  // With zero progress there is nothing to count, yet the label must still read "0%".
  manager->SetProgress(0);
  manager->LoseLevel();
  Run(0.6f);
  EXPECT_EQ(statusText->text, "FAILED!");
  EXPECT_EQ(amountText->text, "0%");
  EXPECT_TRUE(Shown(lose));
}

TEST_F(UIStateControllerTest, CountUpRoundsUpToWholePercent) {
  Run(0.6f);
  manager->StartLevel();
  manager->SetProgress(0.3f);
  manager->WinLevel();
  Run(1);
  // As a float, 0.3f lies slightly above 0.3, so a bare ceiling of the percentage would give 31.
  // The rounding up has to tolerate that error, while a real excess such as 30.1 below must still
  // become 31.
  EXPECT_EQ(amountText->text, "30%");
  manager->CompleteLevel();
  manager->StartLevel();
  manager->SetProgress(0.301f);
  manager->WinLevel();
  Run(1);
  EXPECT_EQ(amountText->text, "31%");
}

TEST_F(UIStateControllerTest, StateWithoutAScreenComparesAgainstTheReadyScreen) {
  Run(0.6f);
  manager->StartLevel();
  Run(0.6f);
  // No screen is configured for Paused. If it were treated as an empty screen, the shared group
  // would fade out along with the playing one.
  manager->PauseLevel();
  Run(0.6f);
  EXPECT_TRUE(Hidden(playing));
  EXPECT_TRUE(Shown(shared)) << "the ready screen lists it, so it stays";
  EXPECT_TRUE(Hidden(ready)) << "nothing fades in for Paused";
}

TEST_F(UIStateControllerTest, FadesFollowGameTimeAndStandStillAtTimeScaleZero) {
  Run(0.6f);
  manager->StartLevel();
  Run(0.25f);
  // Halfway through the fade. One tick moves alpha by about 0.02, so the tolerance allows for
  // roughly one tick of offset.
  EXPECT_NEAR(playing->alpha, 0.5f, 0.03f);
  EXPECT_NEAR(ready->alpha, 0.5f, 0.03f);
  engine.GetTime().SetTimeScale(0);
  Run(0.01f);  // the step of game time taken before the scale changed is still shown
  const float frozen = playing->alpha;
  Run(2);
  EXPECT_EQ(playing->alpha, frozen);
  EXPECT_TRUE(ready->Owner().ActiveSelf()) << "a fading-out group stays active until its fade ends";
  engine.GetTime().SetTimeScale(1);
  // Enough only if the fade resumes where it stopped: about half of it is left, whereas a
  // restarted fade would need the full 0.5 s.
  Run(0.3f);
  EXPECT_TRUE(Shown(playing));
  EXPECT_TRUE(Hidden(ready));
}

TEST(UIStateControllerPanelsTest, TryGetPanelFindsTheFirstInHierarchyOrder) {
  // There is no fixture here to restore the console, so the last line does it. The checks are
  // EXPECT, which carry on after a failure; a failing ASSERT would skip that line.
  Log::SetConsoleEnabled(false);
  Engine engine;
  SceneObject& ui = engine.CreateObject("UI");
  ui.SetActive(false);
  UIStateController& controller = ui.AddComponent<UIStateController>();
  SceneObject& first = ui.CreateChild("First");
  first.SetActive(false);
  ExampleChildPanel& a = first.AddComponent<ExampleChildPanel>();
  ExampleChildPanel& b = ui.CreateChild("Second").AddComponent<ExampleChildPanel>();
  ui.SetActive(true);
  ExampleChildPanel* found = nullptr;
  EXPECT_TRUE(controller.TryGetPanel(found));
  EXPECT_EQ(found, &a) << "inactive panels count, in hierarchy order";
  // The registry is static and not tied to one engine, so this count also relies on earlier tests
  // leaving no panels behind.
  EXPECT_EQ(UIPanelBehaviour::UIPanels().size(), 2u);
  EXPECT_TRUE(UIPanelBehaviour::UIPanels().count(&b));

  LogCapture capture;
  OtherPanel stray;  // not below the controller
  // Starts out non-null so that the nullptr check proves a failed lookup clears the caller's
  // pointer.
  OtherPanel* other = &stray;
  EXPECT_FALSE(controller.TryGetPanel(other));
  EXPECT_EQ(other, nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "panel not found"));

  b.Owner().Destroy();
  engine.Tick(0.01f);
  // The stray panel is still in scope but not counted, so constructing a panel alone is not
  // expected to register it.
  EXPECT_EQ(UIPanelBehaviour::UIPanels().size(), 1u) << "a destroyed panel leaves the registry";
  Log::SetConsoleEnabled(true);
}

TEST(UIStateControllerPanelsTest, WinButtonCompletesTheLevel) {
  Engine engine;
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  // No screens or labels are assigned, so the win and the button response must also work without
  // them.
  UIStateController& controller = engine.CreateObject("UI").AddComponent<UIStateController>();
  engine.Tick(0.01f);
  manager.StartLevel();
  manager.WinLevel();
  int completes = 0;
  const Subscription completesListener = manager.OnLevelComplete.Subscribe(&completes, [&] { ++completes; });
  controller.WinButtonResponse();
  EXPECT_EQ(completes, 1);
  // Completing a won level moves on to the next one, here from 1 to 2.
  EXPECT_EQ(manager.Level(), 2);
}

}  // namespace
}  // namespace lv

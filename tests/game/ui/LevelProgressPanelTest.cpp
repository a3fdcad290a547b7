// LevelProgressPanel and its sliders: the fill bar, the stage marks, the race markers, the
// level labels and the development-only jump buttons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelProgressPanel.h"

namespace lv {
namespace {

// The manager exists from the start, but the slider pointers stay null until BuildPanel runs, so a
// test must call it before using them or CompleteMarks. The panel is built in the test itself
// because each test picks its slider type and number of marks.
class LevelProgressPanelTest : public ::testing::Test {
 protected:
  LevelProgressPanelTest() {
    // This switch is global and not part of the engine, so the destructor has to turn it back on
    // for the tests that follow.
    Log::SetConsoleEnabled(false);
    manager = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    // Set before a panel exists, so its labels begin at 4 and 5 and the jump buttons start from 4.
    manager->SetLevel(4);
  }
  ~LevelProgressPanelTest() override { Log::SetConsoleEnabled(true); }

  // A panel of `type` with all three sliders, labels and buttons, built in one scope.
  LevelProgressPanel& BuildPanel(LevelProgressPanel::ProgressSliderType type, int marks = 3) {
    // The panel's sliders, labels and buttons are assigned only at the end, so the scope spans the
    // whole method. When it returns, the panel has already hidden the sliders of the other types,
    // with no tick needed.
    Engine::ConstructionScope scope(engine);
    SceneObject& o = engine.CreateObject("Progress");
    LevelProgressPanel& panel = o.AddComponent<LevelProgressPanel>();
    panel.progressSliderType = type;

    SceneObject& fillObject = o.CreateChild("Fill");
    fill = &fillObject.AddComponent<FillProgressSlider>();
    bar = &fillObject.AddComponent<UISlider>();
    fill->slider = bar;
    // The subscription is stored because the handler lasts only as long as it does. The counter
    // goes up on each report, so tests can tell one full write from two.
    subscriptions.push_back(fill->onFilled.AddListener(this, [this] { ++filled; }));

    SceneObject& stageObject = o.CreateChild("Stage");
    stage = &stageObject.AddComponent<StageProgressSlider>();
    for (int i = marks - 1; i >= 0; --i) {  // created right to left: the slider sorts them
      SceneObject& m = stageObject.CreateChild("Mark" + std::to_string(i));
      UIRect& r = m.AddComponent<UIRect>();
      // The position decides the order of the marks: x is 0, 100 and 200 for Mark0 to Mark2, the
      // reverse of the order they are created in.
      r.anchoredPosition = Vec2{100.0f * i, 0};
      StageIndicatorBehaviour& mark = m.AddComponent<StageIndicatorBehaviour>();
      mark.stageCompletionMark = &m.CreateChild("Done").AddComponent<UIImage>();
    }

    SceneObject& raceObject = o.CreateChild("Race");
    race = &raceObject.AddComponent<RaceProgressSlider>();
    UIRect& track = raceObject.CreateChild("Track").AddComponent<UIRect>();
    // A width of 600 turns race progress into easy positions: 0.25 is x = 150 and 1 is x = 600.
    track.sizeDelta = Vec2{600, 20};
    race->indicatorsParent = &track;
    // The list of markers starts empty. Registering a racer makes one from this template, with its
    // image and rectangle already connected.
    race->indicatorTemplate = MakeTemplate("Marker", [](SceneObject& root) {
      RaceIndicatorBehaviour& marker = root.AddComponent<RaceIndicatorBehaviour>();
      marker.MarkImage = &root.AddComponent<UIImage>();
      marker.MarkRect = &root.AddComponent<UIRect>();
    });

    panel.stageProgressSlider = stage;
    panel.fillProgressSlider = fill;
    panel.raceProgressSlider = race;
    panel.currentLevelIndicator = &o.CreateChild("Current").AddComponent<TextLabel>();
    panel.nextLevelIndicator = &o.CreateChild("Next").AddComponent<TextLabel>();
    panel.previousLevelButtonDEBUG = &o.CreateChild("Previous").AddComponent<UIButton>();
    panel.nextLevelButtonDEBUG = &o.CreateChild("NextButton").AddComponent<UIButton>();
    return panel;
  }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 0.3 s is 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine.Tick(0.01f);
  }
  int CompleteMarks() const {
    int n = 0;
    // Only a fill of exactly 1 counts, so a mark that is still filling is left out and the
    // animation has to end on 1 itself.
    for (const auto& m : stage->indicators) n += m->stageCompletionMark->FillAmount() == 1 ? 1 : 0;
    return n;
  }

  // Declared first, so destroyed last: the subscriptions below are released while the slider they
  // listen to still exists.
  Engine engine;
  LevelManager* manager = nullptr;
  FillProgressSlider* fill = nullptr;
  UISlider* bar = nullptr;
  StageProgressSlider* stage = nullptr;
  RaceProgressSlider* race = nullptr;
  int filled = 0;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(LevelProgressPanelTest, ThePanelShowsOnlyItsSliderAndTheLevelNumbers) {
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Fill);
  EXPECT_EQ(LevelProgressPanel::Instance(), &panel);
  EXPECT_TRUE(fill->Owner().ActiveSelf());
  EXPECT_FALSE(stage->Owner().ActiveSelf());
  EXPECT_FALSE(race->Owner().ActiveSelf());
  EXPECT_EQ(panel.currentLevelIndicator->text, "4");
  EXPECT_EQ(panel.nextLevelIndicator->text, "5");
  engine.Tick(0.01f);
  manager->StartLevel();
  manager->WinLevel();
  manager->CompleteLevel();
  EXPECT_EQ(panel.currentLevelIndicator->text, "5");
  EXPECT_EQ(panel.nextLevelIndicator->text, "6");
}

TEST_F(LevelProgressPanelTest, FillBarFollowsProgressAndReportsEveryFullWrite) {
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Fill);
  manager->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_FLOAT_EQ(panel.Fill(), 0.5f);
  EXPECT_EQ(filled, 0);
  // The value is clamped to 1 before it reaches the bar, and a write beyond the end still counts
  // as full.
  panel.SetFill(1.2f);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  EXPECT_EQ(filled, 1);
  // The bar is already at 1 and does not move, yet the report comes again: it follows writes, not
  // changes.
  panel.SetFill(1);
  EXPECT_EQ(filled, 2);
}

TEST_F(LevelProgressPanelTest, StageMarksFillAtTheirShareAndStayFilled) {
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Stage);
  engine.Tick(0.01f);  // the level initialises: the marks reset
  ASSERT_EQ(stage->indicators.size(), 3u);
  EXPECT_EQ(stage->indicators[0]->Owner().Name(), "Mark0") << "sorted left to right";
  // Three marks give a step of 33 whole percent, so 32 falls just short of the first mark and 33
  // reaches it.
  manager->SetProgress(0.32f);
  Run(0.3f);
  EXPECT_EQ(CompleteMarks(), 0);
  EXPECT_EQ(panel.Fill(), 32) << "a stage panel reads back a percentage";
  manager->SetProgress(0.33f);
  // At 0.1 s the mark is part of the way through its fill; the 0.2 s below take it past the end.
  Run(0.1f);
  EXPECT_GT(stage->indicators[0]->stageCompletionMark->FillAmount(), 0);
  EXPECT_LT(stage->indicators[0]->stageCompletionMark->FillAmount(), 1);
  Run(0.2f);
  EXPECT_EQ(CompleteMarks(), 1) << "a mark fills in 0.25 s";
  // Three steps of 33 make 99, so the last mark fills without waiting for 100.
  manager->SetProgress(0.99f);
  Run(0.3f);
  EXPECT_EQ(CompleteMarks(), 3);
  manager->SetProgress(0.1f);
  Run(0.3f);
  EXPECT_EQ(CompleteMarks(), 3) << "nothing empties until the next level";
  // A lost level clears the marks too, once it has been completed; no win is needed.
  manager->StartLevel();
  manager->LoseLevel();
  manager->CompleteLevel();
  Run(0.3f);
  EXPECT_EQ(CompleteMarks(), 0);
}

TEST_F(LevelProgressPanelTest, StageCountsChooseTheLeftmostMarks) {
  BuildPanel(LevelProgressPanel::ProgressSliderType::Stage, 4);
  // Of four marks the two with the smallest x stay in the list, and the rest are switched off, not
  // just left out.
  stage->SetStages(2);
  ASSERT_EQ(stage->indicators.size(), 2u);
  EXPECT_EQ(stage->indicators[1]->Owner().Name(), "Mark1");
  EXPECT_FALSE(stage->Owner().FindChild("Mark3")->ActiveSelf());
  // With no stages there is nothing to divide 100 by, so the step is 0. The fill value is still
  // stored and reads back as 100.
  stage->SetStages(0);
  EXPECT_TRUE(stage->indicators.empty());
  EXPECT_EQ(stage->GetFillStep(), 0);
  stage->SetFill(1);
  EXPECT_EQ(stage->Fill(), 100);
  // The step is worked out from the count at the time of the call: 100 / 7 is 14.28, cut to 14.
  stage->stagesCount = 7;
  EXPECT_EQ(stage->GetFillStep(), 14);
}

TEST_F(LevelProgressPanelTest, StagePercentRoundsHalfToEven) {
  BuildPanel(LevelProgressPanel::ProgressSliderType::Stage);
  // Eighths are exact in binary, so the percentage is a true half. Rounding halves up would give
  // 13 here, and cutting off the fraction would give 37 for the next value.
  stage->SetFill(0.125f);  // 12.5 exactly
  EXPECT_EQ(stage->Fill(), 12);
  stage->SetFill(0.375f);  // 37.5 exactly
  EXPECT_EQ(stage->Fill(), 38);
  stage->SetFill(-1);
  EXPECT_EQ(stage->Fill(), 0);
}

TEST_F(LevelProgressPanelTest, RaceMarkersAreCreatedPlacedAndRejectedOutOfRange) {
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Race);
  panel.RegisterRaceIndicator(0, Color::Red(), 0.5f);
  // Racer 5 has no marker yet, and the list does not grow to six entries: the new marker takes the
  // next free index.
  panel.RegisterRaceIndicator(5, Color(0, 0, 1, 1), 0.25f);
  ASSERT_EQ(race->indicators.size(), 2u);
  EXPECT_EQ(race->indicators[1]->MarkRect->anchoredPosition, Vec2(150, 0)) << "racer 5 took index 1";
  EXPECT_EQ(race->indicators[1]->MarkImage->color, Color(0, 0, 1, 1));
  panel.UpdateRaceIndicatorProgress(0, 1);
  EXPECT_EQ(race->indicators[0]->MarkRect->anchoredPosition, Vec2(600, 0));
  // The argument is an index into the list of markers, so 1 hides the marker that was registered
  // for racer 5.
  panel.DisableRaceIndicator(1);
  EXPECT_FALSE(race->indicators[1]->Owner().ActiveSelf());
  LogCapture capture;
  panel.UpdateRaceIndicatorProgress(9, 0.5f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "out of range"));
  // Initialising again keeps the markers but hides them and puts back their white colour and zero
  // position.
  race->Initialize();
  EXPECT_FALSE(race->indicators[0]->Owner().ActiveSelf());
  EXPECT_EQ(race->indicators[0]->MarkImage->color, Color::White());
  EXPECT_EQ(race->indicators[0]->MarkRect->anchoredPosition, Vec2(0, 0));
}

TEST_F(LevelProgressPanelTest, RaceRegistrationIsIgnoredByOtherPanels) {
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Fill);
  panel.RegisterRaceIndicator(0, Color::Red(), 0.5f);
  EXPECT_TRUE(race->indicators.empty());
  // The type is read on each call, so after this change the same panel passes its fill to the race
  // slider.
  panel.progressSliderType = LevelProgressPanel::ProgressSliderType::Race;
  panel.SetFill(0.4f);
  EXPECT_FLOAT_EQ(race->Fill(), 0.4f);
}

// Both results start from level 4. In development one step forward gives 5 and two steps back give
// 3; in release each click leaves 4.
struct JumpCase {
  bool development;
  int afterNext;
  int afterPrevious;
};

class LevelJumpTest : public LevelProgressPanelTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LevelJumpTest, JumpButtonsWorkOnlyInADevelopmentBuild) {
  // Set before the panel is built, so the flag is in place whenever the panel looks at it.
  engine.SetDevelopmentBuild(GetParam().development);
  LevelProgressPanel& panel = BuildPanel(LevelProgressPanel::ProgressSliderType::Fill);
  engine.Tick(0.01f);
  panel.nextLevelButtonDEBUG->Click();
  EXPECT_EQ(manager->Level(), GetParam().afterNext);
  panel.previousLevelButtonDEBUG->Click();
  panel.previousLevelButtonDEBUG->Click();
  EXPECT_EQ(manager->Level(), GetParam().afterPrevious);
  if (GetParam().development) {
    EXPECT_EQ(manager->LevelState(), LevelStateType::Playing) << "restarted";
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, LevelJumpTest, ::testing::Values(JumpCase{true, 5, 3}, JumpCase{false, 4, 4}),
                         [](const auto& info) { return info.param.development ? "Development" : "Release"; });

}  // namespace
}  // namespace lv

#include "content/game/Screens.h"

#include "content/screens/SettingsScreen.h"
#include "content/screens/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/ReadyToWeddingBehaviour.h"
#include "game/input/InputPanel.h"
#include "game/input/UIEventsBroadcast.h"
#include "game/gameplay/WeddingResultPanel.h"
#include "game/ui/DragHint.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIStateController.h"

namespace lv {
namespace {

constexpr Color kText{1, 1, 1, 1};
constexpr Color kPanel{0.1f, 0.1f, 0.15f, 0.55f};
constexpr Color kAccent{0.95f, 0.45f, 0.6f, 1};

// A screen is one UI group over the whole canvas, faded in and out by the controller. It
// starts hidden and inactive, so that it takes no touches before it is first shown.
UIGroup& Screen(SceneObject& canvas, const std::string& name) {
  SceneObject& object = ui::Rect(canvas, name, ui::kStretch, {0, 0}, {0, 0});
  auto& group = object.AddComponent<UIGroup>();
  group.alpha = 0;
  object.SetActive(false);
  return group;
}

// The start screen: which level, the best score to beat, and a hand that shows the
// drag that steers. The corners of its top stay free for the settings button.
void BuildReadyScreen(UIGroup& screen) {
  SceneObject& root = screen.Owner();
  auto& title = root.AddComponent<LevelTitle>();
  title.label = &ui::Label(root, "LevelTitle", ui::kTop, {0, -210}, {900, 150}, "LEVEL 1", 120, kText);
  auto& best = root.AddComponent<ScorePanel>();
  best.updateScore = false;
  best.BestScoreTextFormat = "BEST {0}";
  best.BestScoreText = &ui::Label(root, "BestText", ui::kTop, {0, -340}, {900, 80}, "BEST 0", 60, kText);

  // The gesture: a finger on a track, swinging from side to side.
  SceneObject& hint = ui::Rect(root, "DragHint", ui::kCentre, {0, -330}, {640, 200});
  ui::Image(hint, "Track", ui::kCentre, {0, -10}, {560, 14}, kPanel).raycastTarget = false;
  for (float side : {-1.0f, 1.0f})
    ui::Image(hint, side < 0 ? "LeftEnd" : "RightEnd", ui::kCentre, {290 * side, -10}, {26, 26}, kPanel).raycastTarget =
        false;
  SceneObject& hand = ui::Rect(hint, "Hand", ui::kCentre, {0, 0}, {120, 170});
  auto& touch = ui::Rect(hand, "Touch", ui::kCentre, {0, 40}, {92, 92}).AddComponent<ProgressRing>();
  touch.thickness = 12;
  touch.color = kText;
  touch.SetProgress(1);
  ui::Image(hand, "Finger", ui::kCentre, {0, 10}, {46, 110}, kText).raycastTarget = false;
  ui::Image(hand, "Palm", ui::kCentre, {10, -60}, {104, 96}, kText).raycastTarget = false;
  auto& motion = hint.AddComponent<DragHint>();
  motion.hand = hand.GetComponent<UIRect>();
  ui::Label(root, "Steer", ui::kCentre, {0, -500}, {900, 80}, "DRAG TO STEER", 56, kText);
  ui::Label(root, "Hint", ui::kCentre, {0, -620}, {900, 120}, "TAP TO START", 88, kText);
  root.AddComponent<StartPanel>();
}

// The veil bar stands outside the screens: it fades itself in at the start of a level
// and out at its end, and marks the length the groom hopes for.
void BuildVeilBar(SceneObject& canvas) {
  SceneObject& bar = ui::Rect(canvas, "VeilBar", ui::kBottom, {0, 170}, {760, 60});
  auto& group = bar.AddComponent<UIGroup>();
  group.blocksInput = false;
  ui::Image(bar, "Track", ui::kStretch, {0, 0}, {0, 0}, kPanel);
  UIImage& fill = ui::Image(bar, "Fill", ui::kStretch, {0, 0}, {-8, -8}, Color{1, 1, 1, 1});
  fill.fillMethod = UIImage::FillMethod::Horizontal;
  fill.raycastTarget = false;
  SceneObject& markerTrack = ui::Rect(bar, "Threshold", ui::kStretch, {0, 0}, {0, 0});
  auto& slider = markerTrack.AddComponent<UISlider>();
  // A tick standing out above and below the bar where the groom's wish lies.
  UIImage& marker = ui::Image(markerTrack, "Marker", {{0, 0}, {0, 1}, {0.5f, 0.5f}}, {0, 0}, {14, 36}, kAccent);
  marker.raycastTarget = false;
  ui::Label(bar, "Caption", ui::kStretch, {0, 60}, {0, 0}, "VEIL", 40, kText);
  auto& veil = bar.AddComponent<ReadyToWeddingBehaviour>();
  veil._fillImage = &fill;
  veil._bridalVeilCanvasGroup = &group;
  veil._needMinLenghtSlider = true;
  veil._slider = &slider;
  veil._sliderMarker = marker.Owner().GetComponent<UIRect>();
}

void BuildPlayingScreen(UIGroup& screen) {
  SceneObject& root = screen.Owner();
  // Level progress: current and next level either side of a fill bar.
  SceneObject& progress = ui::Rect(root, "LevelProgress", ui::kTop, {0, -80}, {800, 90});
  auto& panel = progress.AddComponent<LevelProgressPanel>();
  panel.currentLevelIndicator = &ui::Label(progress, "Current", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {-60, 0}, {110, 90}, "1", 56, kText);
  panel.nextLevelIndicator = &ui::Label(progress, "Next", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}, {60, 0}, {110, 90}, "2", 56, kText);
  UIImage& track = ui::Image(progress, "Track", ui::kStretch, {0, 0}, {0, -50}, kPanel);
  UIImage& fill = ui::Image(track.Owner(), "Fill", ui::kStretch, {0, 0}, {0, 0}, kAccent);
  auto& slider = track.Owner().AddComponent<UISlider>();
  slider.fillRect = fill.Owner().GetComponent<UIRect>();
  auto& fillSlider = track.Owner().AddComponent<FillProgressSlider>();
  fillSlider.slider = &slider;
  panel.fillProgressSlider = &fillSlider;
  // A development build can jump between levels from under the level numbers.
  if (Engine::Current().IsDevelopmentBuild()) {
    panel.previousLevelButtonDEBUG =
        &ui::Button(progress, "PreviousLevelDebug", {{0, 0}, {0, 0}, {0.5f, 1}}, {-60, -20}, {150, 80}, "PREV", kPanel);
    panel.nextLevelButtonDEBUG =
        &ui::Button(progress, "NextLevelDebug", {{1, 0}, {1, 0}, {0.5f, 1}}, {60, -20}, {150, 80}, "NEXT", kPanel);
  }

  auto& score = ui::Rect(root, "Score", ui::kTopStretch, {0, -190}, {0, 110}).AddComponent<ScorePanel>();
  score.ScoreText = &ui::Label(score.Owner(), "ScoreText", ui::kCentre, {0, 10}, {600, 80}, "0", 72, kText);
  score.BestScoreText = &ui::Label(score.Owner(), "BestScoreText", ui::kCentre, {0, -55}, {600, 50}, "Best: 0", 40, kText);
}

// Won and lost levels share one result screen; the controller writes its texts, the
// wedding panel says how the groom took it. Its button is its own group per outcome:
// "CONTINUE" after a win, "TRY AGAIN" after a loss, which plays the level again at once.
struct ResultButtons {
  UIGroup* next = nullptr;
  UIGroup* retry = nullptr;
};

UIGroup& ButtonGroup(SceneObject& root, const std::string& name, const std::string& caption, UIStateController& controller,
                     void (UIStateController::*response)()) {
  SceneObject& object = ui::Rect(root, name, ui::kStretch, {0, 0}, {0, 0});
  auto& group = object.AddComponent<UIGroup>();
  group.alpha = 0;
  object.SetActive(false);
  UIButton& button = ui::Button(object, name + "Button", ui::kCentre, {0, -600}, {600, 160}, caption, kAccent);
  button.OnClick.Subscribe(&controller, response);
  return group;
}

ResultButtons BuildResultScreen(UIGroup& screen, UIStateController& controller) {
  SceneObject& root = screen.Owner();
  ui::Image(root, "Shade", ui::kStretch, {0, 0}, {0, 0}, Color{0, 0, 0, 0.45f});
  TextLabel& level = ui::Label(root, "LevelText", ui::kCentre, {0, 640}, {900, 110}, "Level 1", 80, kText);
  TextLabel& status = ui::Label(root, "StatusText", ui::kCentre, {0, 510}, {1000, 130}, "", 110, kAccent);
  auto& wedding = root.AddComponent<WeddingResultPanel>();
  wedding.groomText = &ui::Label(root, "GroomText", ui::kCentre, {0, 390}, {1000, 80}, "", 50, kText);
  auto& ring = ui::Rect(root, "Ring", ui::kCentre, {0, 60}, {420, 420}).AddComponent<ProgressRing>();
  ring.thickness = 36;
  ring.color = kAccent;
  TextLabel& amount = ui::Label(root, "Amount", ui::kCentre, {0, 60}, {400, 120}, "0%", 96, kText);
  wedding.bonusText = &ui::Label(root, "BonusText", ui::kCentre, {0, -240}, {1000, 80}, "", 58, kText);
  auto& score = root.AddComponent<ScorePanel>();
  score.updateBestScore = false;
  score.scoreTweenDuration = 0.8f;
  score.ScoreTextFormat = "SCORE {0}";
  score.ScoreText = &ui::Label(root, "ResultScore", ui::kCentre, {0, -350}, {900, 100}, "SCORE 0", 76, kText);
  controller.levelText = &level;
  controller.levelStatusText = &status;
  controller.amountCompleteText = &amount;
  controller.progressFill = &ring;
  ResultButtons buttons;
  buttons.next = &ButtonGroup(root, "Continue", "CONTINUE", controller, &UIStateController::WinButtonResponse);
  buttons.retry = &ButtonGroup(root, "TryAgain", "TRY AGAIN", controller, &UIStateController::RetryButtonResponse);
  return buttons;
}

}  // namespace

Screens BuildScreens(SceneObject& parent) {
  SceneObject& canvasObject = parent.CreateChild("Canvas");
  canvasObject.AddComponent<Canvas>();

  // The touch panel covers the screen below every other element, so buttons on the
  // result screens take their own touches first.
  UIImage& touchArea = ui::Image(canvasObject, "InputPanel", ui::kStretch, {0, 0}, {0, 0}, Color::Clear());
  touchArea.Owner().AddComponent<InputPanel>();
  touchArea.Owner().AddComponent<UIEventsBroadcast>();

  auto& controller = canvasObject.AddComponent<UIStateController>();
  UIGroup& ready = Screen(canvasObject, "ReadyToPlay");
  UIGroup& playing = Screen(canvasObject, "Playing");
  UIGroup& result = Screen(canvasObject, "Result");
  BuildReadyScreen(ready);
  BuildPlayingScreen(playing);
  const ResultButtons buttons = BuildResultScreen(result, controller);

  BuildVeilBar(canvasObject);
  Screens screens;
  screens.popUps = ui::Rect(canvasObject, "PopUps", ui::kStretch, {0, 0}, {0, 0}).GetComponent<UIRect>();
  screens.rewardTarget = playing.Owner().FindChild("Score")->GetComponent<UIRect>();
  screens.controller = &controller;
  screens.settings = &BuildSettingsPanel(canvasObject);
  AddSettingsButton(ready.Owner(), *screens.settings);
  AddPauseButton(playing.Owner(), *screens.settings);

  controller.UIStateReadyToPlay = {LevelStateType::NotPlaying, {&ready}};
  controller.UIStatePlaying = {LevelStateType::Playing, {&playing}};
  controller.UIStateWin = {LevelStateType::Won, {&result, buttons.next}};
  controller.UIStateLose = {LevelStateType::Lost, {&result, buttons.retry}};
  return screens;
}

}  // namespace lv

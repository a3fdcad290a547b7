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
#include "game/ui/FillProgressSlider.h"
#include "game/ui/LevelProgressPanel.h"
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

void BuildReadyScreen(UIGroup& screen) {
  SceneObject& root = screen.Owner();
  ui::Label(root, "Hint", ui::kCentre, {0, -420}, {900, 120}, "TAP TO START", 84, kText);
  ui::Label(root, "Steer", ui::kCentre, {0, -540}, {900, 80}, "drag to steer the bride", 48, kText);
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
  UIImage& marker = ui::Image(markerTrack, "Marker", {{0, 0}, {0, 1}, {0.5f, 0.5f}}, {0, 0}, {10, 30}, kAccent);
  marker.raycastTarget = false;
  slider.fillRect = marker.Owner().GetComponent<UIRect>();
  ui::Label(bar, "Caption", ui::kStretch, {0, 60}, {0, 0}, "VEIL", 40, kText);
  auto& veil = bar.AddComponent<ReadyToWeddingBehaviour>();
  veil._fillImage = &fill;
  veil._bridalVeilCanvasGroup = &group;
  veil._needMinLenghtSlider = true;
  veil._slider = &slider;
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

// Won and lost levels share one result screen; the controller writes its texts.
void BuildResultScreen(UIGroup& screen, UIStateController& controller) {
  SceneObject& root = screen.Owner();
  ui::Image(root, "Shade", ui::kStretch, {0, 0}, {0, 0}, Color{0, 0, 0, 0.45f});
  TextLabel& level = ui::Label(root, "LevelText", ui::kCentre, {0, 520}, {900, 110}, "Level 1", 80, kText);
  TextLabel& status = ui::Label(root, "StatusText", ui::kCentre, {0, 390}, {1000, 130}, "", 110, kAccent);
  auto& ring = ui::Rect(root, "Ring", ui::kCentre, {0, 20}, {420, 420}).AddComponent<ProgressRing>();
  ring.thickness = 36;
  ring.color = kAccent;
  TextLabel& amount = ui::Label(root, "Amount", ui::kCentre, {0, 20}, {400, 120}, "0%", 96, kText);
  UIButton& button = ui::Button(root, "Continue", ui::kCentre, {0, -420}, {560, 150}, "CONTINUE", kAccent);
  button.OnClick.Subscribe(&controller, &UIStateController::WinButtonResponse);
  controller.levelText = &level;
  controller.levelStatusText = &status;
  controller.amountCompleteText = &amount;
  controller.progressFill = &ring;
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
  BuildResultScreen(result, controller);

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
  controller.UIStateWin = {LevelStateType::Won, {&result}};
  controller.UIStateLose = {LevelStateType::Lost, {&result}};
  return screens;
}

}  // namespace lv

/*
 * Shows level progress on one of three sliders, chosen by progressSliderType, with labels for the
 * current and next level. Creation switches on the chosen slider's object and switches off the
 * others. Enabling reads the level manager once and then follows its events: progress goes through
 * FillFromLevelManager to SetFill, and level numbers through ResetIndicators. The race calls pass
 * through to the race slider, and the debug buttons move between levels.
 */
#include "game/ui/LevelProgressPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"

namespace lv {

namespace {

// An unassigned slider is skipped, so a panel may be authored with just the slider it uses.
void SetSliderActive(const Component* slider, bool active) {
  if (slider) slider->Owner().SetActive(active);
}

}  // namespace

void LevelProgressPanel::RegisterReset() {
  // The flag lasts for the whole process, so creating more panels does not add the reset again.
  // The reset itself captures no panel; it clears the static instance.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::AddStaticReset([] { instance.Reset(); });
}

void LevelProgressPanel::OnCreate() {
  RegisterReset();
  // The panel created last becomes the instance.
  instance = this;
  const int type = static_cast<int>(progressSliderType);
  // A type outside 0 to 2 leaves all three objects as they were authored; Fill then returns 0 and
  // SetFill does nothing.
  if (type < 0 || type > 2) return;
  SetSliderActive(stageProgressSlider.Get(), progressSliderType == ProgressSliderType::Stage);
  SetSliderActive(fillProgressSlider.Get(), progressSliderType == ProgressSliderType::Fill);
  SetSliderActive(raceProgressSlider.Get(), progressSliderType == ProgressSliderType::Race);
}

void LevelProgressPanel::OnEnabled() {
  // The first values are pulled here because the events below only report later changes. Without a
  // level manager both calls leave the panel as it is.
  ResetIndicators();
  FillFromLevelManager();
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnProgressChange.Subscribe(this, &LevelProgressPanel::FillFromLevelManager);
    // A level change needs both handlers, one for the bar and one for the numbers. They touch
    // different widgets, so their order does not matter.
    manager->OnLevelChange.Subscribe(this, &LevelProgressPanel::FillFromLevelManager);
    manager->OnLevelChange.Subscribe(this, &LevelProgressPanel::ResetIndicators);
    manager->OnLevelInit.Subscribe(this, &LevelProgressPanel::ResetIndicators);
  }
  if (previousLevelButtonDEBUG) previousLevelButtonDEBUG->OnClick.Subscribe(this, &LevelProgressPanel::OnPreviousLevelClick);
  if (nextLevelButtonDEBUG) nextLevelButtonDEBUG->OnClick.Subscribe(this, &LevelProgressPanel::OnNextLevelClick);
}

void LevelProgressPanel::OnDisabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnProgressChange.Unsubscribe(this, &LevelProgressPanel::FillFromLevelManager);
  manager->OnLevelChange.Unsubscribe(this, &LevelProgressPanel::FillFromLevelManager);
  manager->OnLevelChange.Unsubscribe(this, &LevelProgressPanel::ResetIndicators);
  manager->OnLevelInit.Unsubscribe(this, &LevelProgressPanel::ResetIndicators);
  if (previousLevelButtonDEBUG)
    previousLevelButtonDEBUG->OnClick.Unsubscribe(this, &LevelProgressPanel::OnPreviousLevelClick);
  if (nextLevelButtonDEBUG) nextLevelButtonDEBUG->OnClick.Unsubscribe(this, &LevelProgressPanel::OnNextLevelClick);
}

// Reads back from the chosen slider, since the panel keeps no copy of the fraction; an unassigned
// slider reads as 0.
float LevelProgressPanel::Fill() const {
  switch (progressSliderType) {
    case ProgressSliderType::Stage: return stageProgressSlider ? static_cast<float>(stageProgressSlider->Fill()) : 0;
    case ProgressSliderType::Fill: return fillProgressSlider ? fillProgressSlider->Fill() : 0;
    case ProgressSliderType::Race: return raceProgressSlider ? raceProgressSlider->Fill() : 0;
  }
  return 0;
}

void LevelProgressPanel::SetFill(float value) {
  switch (progressSliderType) {
    case ProgressSliderType::Stage:
      if (stageProgressSlider) stageProgressSlider->SetFill(value);
      break;
    case ProgressSliderType::Fill:
      if (fillProgressSlider) fillProgressSlider->SetFill(value);
      break;
    case ProgressSliderType::Race:
      if (raceProgressSlider) raceProgressSlider->SetFill(value);
      break;
  }
}

void LevelProgressPanel::FillFromLevelManager() {
  if (const LevelManager* manager = LevelManager::Instance()) SetFill(manager->LevelTracker().Progress());
}

void LevelProgressPanel::ResetIndicators() {
  const LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  if (currentLevelIndicator) currentLevelIndicator->text = std::to_string(manager->Level());
  // The next number comes from LevelTracker::NextLevel rather than from adding one here, so the
  // label follows the tracker's own rule.
  if (nextLevelIndicator) nextLevelIndicator->text = std::to_string(LevelTracker::NextLevel(manager->Level()));
}

void LevelProgressPanel::OnNextLevelClick() {
  // The button is subscribed in every build, so this check is what keeps a click from changing
  // levels outside development builds.
  if (!GetEngine().IsDevelopmentBuild()) return;
  if (LevelManager* manager = LevelManager::Instance()) {
    // The move comes before the restart; the other way round, the restart would run with the old
    // level.
    manager->GoToNextLevelImmediate();
    manager->RestartLevel();
  }
}

void LevelProgressPanel::OnPreviousLevelClick() {
  if (!GetEngine().IsDevelopmentBuild()) return;
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->GoToPreviousLevelImmediate();
    manager->RestartLevel();
  }
}

// Ignored unless the panel is of the Race type, so callers need not check which slider is in use.
void LevelProgressPanel::RegisterRaceIndicator(int playerIndex, Color playerColor, float progress) {
  if (progressSliderType == ProgressSliderType::Race && raceProgressSlider)
    raceProgressSlider->RegisterIndicator(playerIndex, playerColor, progress);
}

// Unlike registration, this and DisableRaceIndicator check only that a race slider is assigned,
// not the panel's type.
void LevelProgressPanel::UpdateRaceIndicatorProgress(int playerIndex, float progress) {
  if (raceProgressSlider) raceProgressSlider->UpdateIndicatorProgress(playerIndex, progress);
}

void LevelProgressPanel::DisableRaceIndicator(int index) {
  if (raceProgressSlider) raceProgressSlider->DisableIndicator(index);
}

}  // namespace lv

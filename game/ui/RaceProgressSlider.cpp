/*
 * Keeps a list of racer markers and places them along the track. Initialize rebuilds the list from
 * the markers below the slider and hides them; RegisterIndicator then shows or creates one per
 * racer, and later updates look theirs up through Indicator. Racers therefore have to register
 * again after each level initialisation.
 */
#include "game/ui/RaceProgressSlider.h"

#include <string>

#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace lv {

void RaceProgressSlider::OnFirstFrame() {
  // Also while disabled, every level initialisation resets the markers.
  if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelInit.Subscribe(static_cast<ProgressSliderBase*>(this), &ProgressSliderBase::Initialize);
}

void RaceProgressSlider::OnDestroyed() {
  if (LevelManager* manager = LevelManager::Instance())
    manager->OnLevelInit.Unsubscribe(static_cast<ProgressSliderBase*>(this), &ProgressSliderBase::Initialize);
}

Vec2 RaceProgressSlider::PositionFor(float progress) const {
  const float width = indicatorsParent ? indicatorsParent->sizeDelta.x : 0;
  // On a track 400 wide, progress 0.25 gives x = 100. Progress is not clamped, so 1.5 lands beyond
  // the end; without a track every marker stays at 0.
  return Vec2{width * progress, 0};
}

void RaceProgressSlider::Initialize() {
  if (finishLine) finishLine->SetActive(finishLineEnabled);
  indicators.clear();
  // Inactive markers are collected too, so those hidden by an earlier reset keep their place in
  // the list and can be used again.
  for (RaceIndicatorBehaviour* marker : Owner().GetComponentsInChildren<RaceIndicatorBehaviour>(true))
    indicators.emplace_back(marker);
  for (auto it = indicators.rbegin(); it != indicators.rend(); ++it) {
    (*it)->Owner().SetActive(false);
    (*it)->SetColorAndPosition(defaultColor, Vec2{0, 0});
  }
}

void RaceProgressSlider::RegisterIndicator(int playerIndex, Color playerColor, float progress) {
  if (playerIndex >= 0 && playerIndex < static_cast<int>(indicators.size()) && indicators[playerIndex]) {
    RaceIndicatorBehaviour& marker = *indicators[playerIndex];
    marker.SetColorAndPosition(playerColor, PositionFor(progress));
    marker.Owner().SetActive(true);
    return;
  }
  if (!indicatorTemplate) {
    Log::Error("RaceProgressSlider: no indicatorTemplate to create a marker for racer " + std::to_string(playerIndex));
    return;
  }
  SceneObject& created = indicatorTemplate->Instantiate(indicatorsParent ? &indicatorsParent->Owner() : &Owner());
  RaceIndicatorBehaviour* marker = created.GetComponentInChildren<RaceIndicatorBehaviour>(true);
  if (!marker) {
    Log::Error("RaceProgressSlider: the indicatorTemplate \"" + indicatorTemplate->Name() +
               "\" builds no RaceIndicatorBehaviour");
    created.Destroy();
    return;
  }
  marker->SetColorAndPosition(playerColor, PositionFor(progress));
  // The new marker goes to the end of the list whatever playerIndex says, so racers must register
  // in order: with two markers, index 2 gets slot 2, but index 5 would get slot 2 as well.
  indicators.emplace_back(marker);
}

RaceIndicatorBehaviour* RaceProgressSlider::Indicator(int index, const char* operation) const {
  if (index >= 0 && index < static_cast<int>(indicators.size()) && indicators[index]) return indicators[index].Get();
  Log::Error(std::string("RaceProgressSlider.") + operation + ": racer index " + std::to_string(index) +
             " is out of range (markers: " + std::to_string(indicators.size()) + ")");
  return nullptr;
}

void RaceProgressSlider::UpdateIndicatorProgress(int playerIndex, float progress) {
  if (RaceIndicatorBehaviour* marker = Indicator(playerIndex, "UpdateIndicatorProgress"))
    marker->SetPosition(PositionFor(progress));
}

void RaceProgressSlider::DisableIndicator(int index) {
  if (RaceIndicatorBehaviour* marker = Indicator(index, "DisableIndicator")) marker->Owner().SetActive(false);
}

}  // namespace lv

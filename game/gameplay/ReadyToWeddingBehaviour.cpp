/*
 * Turns veil length into the fill of a screen bar, driven by level events. OnEnabled subscribes to
 * them; each level start then binds to the current CuttingController and rebuilds the curve that
 * maps a segment count to a fill share. From there, count changes run through that curve into a
 * tween. Completion drops the binding, and a win or a loss fades the group out.
 */
#include "game/gameplay/ReadyToWeddingBehaviour.h"

#include "engine/ui/UITweens.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/GameplaySettings.h"
#include "game/level/LevelManager.h"

namespace lv {

void ReadyToWeddingBehaviour::OnEnabled() {
  if (_slider) _slider->Owner().SetActive(_needMinLenghtSlider);
  // Set before any subscription, because OnLevelStart reads it without a null check.
  _gameSettings = &FetchGameSettings();
  if (_bridalVeilCanvasGroup) _bridalVeilCanvasGroup->alpha = 0;
  // With the bar switched off nothing is subscribed, so the group stays at alpha 0 and OnDisabled
  // has nothing to undo.
  if (!_gameSettings->IsBridalVeilFillBarActive) return;
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  level->OnLevelInit.Subscribe(this, &ReadyToWeddingBehaviour::OnLevelInit);
  level->OnLevelStart.Subscribe(this, &ReadyToWeddingBehaviour::OnLevelStart);
  level->OnLevelComplete.Subscribe(this, &ReadyToWeddingBehaviour::OnLevelComplete);
  level->OnLevelLose.Subscribe(this, &ReadyToWeddingBehaviour::OnLevelEnd);
  level->OnLevelWin.Subscribe(this, &ReadyToWeddingBehaviour::OnLevelEnd);
  subscribed_ = true;
}

void ReadyToWeddingBehaviour::OnDisabled() {
  if (!subscribed_) return;
  subscribed_ = false;
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  level->OnLevelInit.Unsubscribe(this, &ReadyToWeddingBehaviour::OnLevelInit);
  level->OnLevelStart.Unsubscribe(this, &ReadyToWeddingBehaviour::OnLevelStart);
  level->OnLevelComplete.Unsubscribe(this, &ReadyToWeddingBehaviour::OnLevelComplete);
  level->OnLevelLose.Unsubscribe(this, &ReadyToWeddingBehaviour::OnLevelEnd);
  level->OnLevelWin.Unsubscribe(this, &ReadyToWeddingBehaviour::OnLevelEnd);
}

void ReadyToWeddingBehaviour::OnLevelInit() {
  if (_fillImage) _fillImage->SetFillAmount(0);
}

void ReadyToWeddingBehaviour::OnLevelStart() {
  // A level scene brings a new bride: bind to the veil that exists now.
  Unbind();
  _cuttingController = GetEngine().FindObjectOfType<CuttingController>();
  if (_cuttingController) {
    _cuttingController->OnBridalVeilLenghtChanged.Subscribe(this, &ReadyToWeddingBehaviour::OnPartsCountChange);
  }
  const float maxLength = _cuttingController ? static_cast<float>(_cuttingController->GetMaxBridalVeilLenght()) : 0;
  // Maps 0..maxLength to 0..1: with a maximum of 20, a count of 5 gives 0.25. It has to be rebuilt
  // before the calls below, which evaluate it.
  _fillBarCurve = Curve::Linear(0, 0, maxLength, 1);
  OnPartsCountChange(0);
  if (_needMinLenghtSlider && _slider) {
    _slider->SetValue(_fillBarCurve.Evaluate(static_cast<float>(_gameSettings->MinBridalVeilLenghtToHappy)));
    if (_sliderMarker) {
      const float at = _slider->Value();
      // Equal x on both anchors pins the marker to one vertical line over the full height; a
      // slider value of 0.25 gives (0.25, 0) to (0.25, 1).
      _sliderMarker->SetAnchors(Vec2(at, 0), Vec2(at, 1));
      _sliderMarker->anchoredPosition = Vec2(0, 0);
    }
  }
  if (_bridalVeilCanvasGroup) TweenAlpha(*_bridalVeilCanvasGroup, 1, _doFadeDuration);
}

void ReadyToWeddingBehaviour::OnPartsCountChange(int count) {
  if (!_fillImage) return;
  // The running tween is stopped first, or two tweens would write the same fill amount.
  _fillTweener.Kill();
  _fillTweener = TweenFillAmount(*_fillImage, _fillBarCurve.Evaluate(static_cast<float>(count)), _doFillDuration);
}

void ReadyToWeddingBehaviour::OnLevelEnd() {
  if (_bridalVeilCanvasGroup) TweenAlpha(*_bridalVeilCanvasGroup, 0, _doFadeDuration);
}

void ReadyToWeddingBehaviour::OnLevelComplete() { Unbind(); }

void ReadyToWeddingBehaviour::Unbind() {
  if (_cuttingController) {
    _cuttingController->OnBridalVeilLenghtChanged.Unsubscribe(this, &ReadyToWeddingBehaviour::OnPartsCountChange);
  }
  // Emptied so that BoundVeil() returns null until the next level start.
  _cuttingController.Reset();
}

}  // namespace lv

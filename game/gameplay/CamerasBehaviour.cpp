/*
 * Turns veil length into camera distance. Init fetches the settings, builds both curves and
 * subscribes to the veil and to the level start; each event then ends in OnPartsCountChange, which
 * retargets two tweens on the follow body. OnDisabled undoes the subscriptions, and after it Init
 * must be called again for the camera to react.
 */
#include "game/gameplay/CamerasBehaviour.h"

#include "game/gameplay/CuttingController.h"
#include "game/gameplay/GameplaySettings.h"
#include "game/level/LevelManager.h"

namespace lv {

void CamerasBehaviour::Init(CuttingController& cuttingController) {
  if (initialised_) OnDisabled();  // a second Init rebinds instead of subscribing twice
  _settings = &FetchGameSettings();
  _thirdPersonFollow = _gameCamera ? _gameCamera->Body() : nullptr;
  _cuttingController = &cuttingController;

  // The curves span lengths from 0 to the longest veil: length 0 gives the Min setting and the
  // longest gives the Max one. They are built once, so a later change to the settings' limits
  // needs another Init.
  const float last = static_cast<float>(cuttingController.GetMaxBridalVeilLenght());
  _verticalArmLengthCurve = Curve::EaseInOut(0, _settings->MinVerticalArmLenght, last, _settings->MaxVerticalArmLenght);
  _cameraZOffsetCurve = Curve::EaseInOut(0, _settings->MinCameraZOffset, last, _settings->MaxCameraZOffset);

  cuttingController.OnBridalVeilLenghtChanged.Subscribe(this, &CamerasBehaviour::OnPartsCountChange);
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelStart.Subscribe(this, &CamerasBehaviour::OnLevelStart);
  initialised_ = true;
}

void CamerasBehaviour::OnDisabled() {
  // The flag makes a repeated call harmless and covers a component disabled before Init was ever
  // called.
  if (!initialised_) return;
  initialised_ = false;
  if (_cuttingController) _cuttingController->OnBridalVeilLenghtChanged.Unsubscribe(this, &CamerasBehaviour::OnPartsCountChange);
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStart.Unsubscribe(this, &CamerasBehaviour::OnLevelStart);
  }
}

// A new level starts from an empty veil, so the camera eases back to the values for length 0.
void CamerasBehaviour::OnLevelStart() { OnPartsCountChange(0); }

void CamerasBehaviour::OnPartsCountChange(int count) {
  // Without a game camera, or one with no follow body, length changes are ignored.
  if (!_thirdPersonFollow || !_settings) return;
  const float length = static_cast<float>(count);
  Tweens& tweens = GetEngine().Service<Tweens>();
  ThirdPersonFollow* body = _thirdPersonFollow.Get();

  // The earlier tween must stop first, or two would write the same number each frame while pieces
  // are gained in quick succession. The new one heads for the value at the latest length.
  _cameraVerticalArmLengthTweener.Kill();
  // Both are plain numbers the follow body reads each frame: stored into directly.
  _cameraVerticalArmLengthTweener = tweens.To<float>(body, &body->VerticalArmLength,
                                                     _verticalArmLengthCurve.Evaluate(length),
                                                     _settings->CameraValuesChangeDuration);

  _cameraZOffsetTweener.Kill();
  _cameraZOffsetTweener = tweens.To<float>(body, &body->ShoulderOffset.z, _cameraZOffsetCurve.Evaluate(length),
                                           _settings->CameraValuesChangeDuration);
}

}  // namespace lv

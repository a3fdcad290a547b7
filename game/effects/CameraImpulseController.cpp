/*
 * Listens for camera-shake requests while enabled and turns each one into a single impulse from
 * its source, choosing the signal by strength.
 */
#include "game/effects/CameraImpulseController.h"

namespace lv {

void CameraImpulseController::OnEnabled() {
  EffectsManager::CameraShake().Subscribe(this, &CameraImpulseController::GenerateImpulse);
}

void CameraImpulseController::OnDisabled() {
  EffectsManager::CameraShake().Unsubscribe(this, &CameraImpulseController::GenerateImpulse);
}

void CameraImpulseController::GenerateImpulse(EffectsManager::ImpulseType impulseType) {
  // Without a source the request is dropped. The signal must be set before firing, since all three
  // strengths share this source.
  if (!impulseSource) return;
  switch (impulseType) {
    case EffectsManager::ImpulseType::Light: impulseSource->SetRawSignal(lightSignal); break;
    case EffectsManager::ImpulseType::Medium: impulseSource->SetRawSignal(mediumSignal); break;
    case EffectsManager::ImpulseType::Heavy: impulseSource->SetRawSignal(heavySignal); break;
  }
  impulseSource->GenerateImpulse();
}

}  // namespace lv

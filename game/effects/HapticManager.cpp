/*
 * Passes haptic requests to the platform service, which is initialised on creation and released on
 * disabling. Typed and plain vibrations share one cooldown checkpoint, so either kind delays the
 * other.
 */
#include "game/effects/HapticManager.h"

namespace lv {

void HapticManager::OnCreate() {
  SceneSingleton<HapticManager>::OnCreate();
  Service().Initialise();
}

void HapticManager::OnDisabled() { Service().Release(); }

HapticService& HapticManager::Service() const { return GetEngine().Service<Haptics>().Service(); }

bool HapticManager::CoolingDown() const {
  // With a 0.1 second minimum, feedback played at 10.0 blocks a request at 10.05 but not one at
  // 10.2. The checkpoint starts hugely negative, so the first request passes.
  return GetEngine().GetTime().GameTime() - hapticFeedbackCooldownTimeCheckpoint < minTimeBetweenHaptic;
}

void HapticManager::MarkPlayed() { hapticFeedbackCooldownTimeCheckpoint = GetEngine().GetTime().GameTime(); }

void HapticManager::Vibrate(HapticTypes hapticType) {
  if (Muted_ || CoolingDown()) return;
  Service().Haptic(hapticType, false);
  MarkPlayed();
}

void HapticManager::TriggerVibrate() {
  if (CoolingDown()) return;
  Service().Vibrate();
  MarkPlayed();
}

void HapticManager::TriggerDefault() { Service().DeviceVibrate(); }

}  // namespace lv

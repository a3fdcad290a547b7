#pragma once
// HapticManager: the one way the game asks for haptic feedback. Drops requests while muted
// or when the last played feedback is younger than the minimum interval, and hands the
// rest to the platform's haptics service.

#include <limits>

#include "engine/services/HapticService.h"
#include "game/core/SceneSingleton.h"

namespace lv {

class HapticManager : public SceneSingleton<HapticManager> {
 public:
  bool Muted() const { return Muted_; }

  void Vibrate(HapticTypes hapticType);
  void TriggerSelection() { Vibrate(HapticTypes::Selection); }
  void TriggerSuccess() { Vibrate(HapticTypes::Success); }
  void TriggerWarning() { Vibrate(HapticTypes::Warning); }
  void TriggerFailure() { Vibrate(HapticTypes::Failure); }
  void TriggerLightImpact() { Vibrate(HapticTypes::LightImpact); }
  void TriggerMediumImpact() { Vibrate(HapticTypes::MediumImpact); }
  void TriggerHeavyImpact() { Vibrate(HapticTypes::HeavyImpact); }
  /// A plain vibration; rate-limited but played while muted.
  void TriggerVibrate();
  /// The device's own vibration: neither muted nor rate-limited.
  void TriggerDefault();
  /// Kept for callers that stop feedback; a played pulse cannot be taken back.
  void Cancel() {}

  void Mute() { Muted_ = true; }
  void UnMute() { Muted_ = false; }
  void ToggleMute() { Muted_ = !Muted_; }

  float minTimeBetweenHaptic = 0.1f;  // seconds of game time

  void OnCreate() override;
  void OnDisabled() override;

 private:
  bool CoolingDown() const;
  void MarkPlayed();
  HapticService& Service() const;

  bool Muted_ = false;
  double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<float>::lowest();
};

}  // namespace lv

#pragma once
// SdlHapticService: desktop haptics through SDL's rumble on the first haptic device.
// Without a device (the usual desktop) every request does nothing.

#include "engine/services/HapticService.h"

struct _SDL_Haptic;

namespace lv {

class SdlHapticService final : public HapticService {
 public:
  SdlHapticService() = default;
  ~SdlHapticService() override;
  SdlHapticService(const SdlHapticService&) = delete;
  SdlHapticService& operator=(const SdlHapticService&) = delete;

  void Initialise() override;
  void Release() override;
  void Haptic(HapticTypes type, bool defaultToRegularVibrate) override;
  void Vibrate() override;

  bool HasDevice() const { return device_ != nullptr; }

 private:
  void Rumble(float strength, unsigned milliseconds);

  _SDL_Haptic* device_ = nullptr;
  bool subsystemStarted_ = false;
};

}  // namespace lv

#pragma once
// RecordingHapticService: keeps every request it receives, in order, for tests and for
// headless runs that want to show what the player would have felt.

#include <vector>

#include "engine/services/HapticService.h"

namespace lv {

class RecordingHapticService final : public HapticService {
 public:
  enum class Operation { Initialise, Release, Haptic, Vibrate, DeviceVibrate };

  struct Call {
    Operation operation;
    HapticTypes type = HapticTypes::None;   ///< for Haptic
    bool defaultToRegularVibrate = false;   ///< for Haptic
    bool operator==(const Call&) const = default;
  };

  void Initialise() override { calls_.push_back({Operation::Initialise}); }
  void Release() override { calls_.push_back({Operation::Release}); }
  void Haptic(HapticTypes type, bool defaultToRegularVibrate) override {
    calls_.push_back({Operation::Haptic, type, defaultToRegularVibrate});
  }
  void Vibrate() override { calls_.push_back({Operation::Vibrate}); }
  void DeviceVibrate() override { calls_.push_back({Operation::DeviceVibrate}); }

  const std::vector<Call>& Calls() const { return calls_; }
  /// The kinds of the Haptic calls, in order.
  std::vector<HapticTypes> Feedback() const;
  int Count(Operation operation) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace lv

#pragma once
// HapticService: the platform's haptics as the game sees them. A device without a motor
// gets the null implementation, so asking for feedback never fails.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/HapticTypes.h"

namespace lv {

class HapticService {
 public:
  virtual ~HapticService() = default;
  /// Prepares the device's haptics; called once before the first feedback.
  virtual void Initialise() = 0;
  /// Gives the device back; feedback after this is the implementation's to ignore.
  virtual void Release() = 0;
  /// Plays feedback of `type`; `defaultToRegularVibrate` asks for a plain vibration where
  /// the device cannot play that kind.
  virtual void Haptic(HapticTypes type, bool defaultToRegularVibrate) = 0;
  /// Plays a plain vibration.
  virtual void Vibrate() = 0;
  /// The device's own plain vibration, outside the haptics library; the same as Vibrate
  /// unless an implementation can tell them apart.
  virtual void DeviceVibrate() { Vibrate(); }
};

/// Does nothing: the default where no haptic device exists.
class NullHapticService final : public HapticService {
 public:
  void Initialise() override {}
  void Release() override {}
  void Haptic(HapticTypes, bool) override {}
  void Vibrate() override {}
};

/// Engine-wide slot for the haptics implementation; the null one until a platform or a
/// test installs another.
class Haptics : public EngineService {
 public:
  explicit Haptics(Engine&) : service_(std::make_unique<NullHapticService>()) {}

  HapticService& Service() { return *service_; }
  /// Installs `service` (null puts the null implementation back) and returns it.
  HapticService& Install(std::unique_ptr<HapticService> service);

  template <class T, class... A>
  T& Install(A&&... args) {
    auto service = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *service;
    Install(std::unique_ptr<HapticService>(std::move(service)));
    return ref;
  }

 private:
  std::unique_ptr<HapticService> service_;
};

}  // namespace lv

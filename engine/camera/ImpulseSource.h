#pragma once
// ImpulseSource: fires camera shakes. Each impulse shakes the main camera by its signal
// for the signal's duration (real time, so a paused game still finishes a shake);
// impulses fired together add up.

#include "engine/camera/ImpulseSignal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lv {

class ImpulseSource : public Component {
 public:
  /// The signal shape fired (a default bump when none is set).
  const ImpulseSignalRef& RawSignal() const { return signal_; }
  void SetRawSignal(ImpulseSignalRef signal) { signal_ = std::move(signal); }

  float ImpulseStrength = 1.0f;          ///< scale of every impulse fired without a force
  Vec3 DefaultVelocity{0.0f, -1.0f, 0.0f};  ///< direction (and size) of a default impulse

  /// Fires DefaultVelocity times ImpulseStrength.
  void GenerateImpulse();
  /// Fires DefaultVelocity times `force`.
  void GenerateImpulse(float force);
  /// Fires an impulse of the given velocity (direction times strength).
  void GenerateImpulse(const Vec3& velocity);

 private:
  ImpulseSignalRef signal_;
};

}  // namespace lv

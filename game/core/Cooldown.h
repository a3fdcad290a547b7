#pragma once
// Cooldown: a restartable timer read against the game clock (scaled time since start-up).
// It keeps no timer of its own: it is finished when its length has passed since the last
// reset (or since start-up, before any reset).

#include "game/core/ICooldown.h"

namespace lv {

class Cooldown : public ICooldown {
 public:
  /// `initialTime` has no effect: a new cooldown counts from game time 0.
  explicit Cooldown(float targetElapsedTime = 0, float initialTime = 0);

  float TargetElapsedTime() const { return _tagetElapsedTime; }
  void SetTargetElapsedTime(float seconds) { _tagetElapsedTime = seconds; }
  /// Game time of the last reset.
  float ResetTime_() const { return resetTime_; }

  bool _Finished() const override;
  void Reset() override;
  virtual void Reset(float newTargetElapsedTime);
  /// Makes the cooldown finished now, with an elapsed time equal to its length.
  virtual void Finish();
  virtual float GetElapsedTime() const;
  /// Length minus elapsed time; negative once the cooldown has run out.
  virtual float GetTimeLeft() const;

 private:
  float _tagetElapsedTime = 0;  // authored length, seconds
  float resetTime_ = 0;
};

}  // namespace lv

#pragma once
// The engine's clocks for one frame: game time (scaled, standing still at time scale 0),
// real time, the fixed physics step and the frame count.

#include <cstdint>

namespace lv {

class Time {
 public:
  /// Game seconds of this frame (the fixed step inside physics-step hooks).
  float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Real seconds of this frame.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game seconds since start-up.
  double GameTime() const { return gameTime_; }
  /// Real seconds since start-up.
  double RealTime() const { return realTime_; }
  uint64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  /// 0 freezes game time, physics and game-time tweens; negative values (and NaN, which
  /// would poison every clock) are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  bool InPhysicsStep() const { return inPhysicsStep_; }

 private:
  friend class Engine;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;  // = 50 steps per game second
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
};

}  // namespace lv

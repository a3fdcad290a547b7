#pragma once
// TimeCounter: an optional on-screen clock, counting up or down, that can follow the level
// (reset on OnLevelInit, run from OnLevelStart, stop on OnLevelWin and OnLevelLose).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class TextLabel;

class TimeCounter : public Component {
 public:
  bool syncTimerWithLevelPlayBack = false;  ///< follow the level events
  /// Argument 0: whole minutes (int); argument 1: the remaining seconds (float).
  std::string format = "{0:0}:{1:00}";
  bool countDown = false;
  float defaultTimeInSeconds = 0;
  Ref<TextLabel> counter;  ///< where the time is shown; may be empty

  float GetSeconds() const { return seconds; }
  bool IsCounting() const { return isCounting; }
  void ResetTimer();
  void StartTimer();
  /// Sets the time (shown from the next frame) and starts.
  void StartTimer(float startTimeInSeconds);
  void StopTimer();

  /// The text shown for `seconds`: "-" below zero or a space, then `format` applied.
  std::string Text() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Show();
  void StartTimerFromLevel() { StartTimer(); }

  float seconds = 0;
  bool isCounting = false;
};

}  // namespace lv

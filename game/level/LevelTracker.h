#pragma once
// LevelTracker: the current level number (1-based, kept in the preference store under
// "Level") and the progress through the current level (0..1), each with a change event.

#include <string>

#include "engine/core/Event.h"

namespace lv {

class LevelTracker {
 public:
  static constexpr int DEFAULT_LEVEL = 1;
  static inline const std::string kLevelKey = "Level";

  /// Raised after every accepted write of the level number, changed or not.
  Event<LevelTracker> OnLevelChange;
  /// Raised after every write of the progress, changed or not.
  Event<LevelTracker> OnProgressChange;

  int Level() const { return level; }
  /// The level after `value`; the largest level number is its own successor, so the
  /// count never overflows.
  static int NextLevel(int value);
  /// Values below 1 are ignored (nothing stored, nothing raised).
  void SetLevel(int value);
  float Progress() const { return progress; }
  /// Clamped to 0..1.
  void SetProgress(float value);

  /// Loads the stored level number (1 when none is stored, or, with an error in the log,
  /// when the stored value is below 1); raises nothing.
  void Initialize();

 private:
  int level = DEFAULT_LEVEL;
  float progress = 0;
};

}  // namespace lv

#pragma once
// The kinds of haptic feedback, with the integer values the platform's haptics take.

namespace lv {

enum class HapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

const char* ToString(HapticTypes type);

}  // namespace lv

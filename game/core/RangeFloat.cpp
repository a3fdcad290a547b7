/*
 * Draws floats from the current engine's generator and limits values to the range.
 */
#include "game/core/RangeFloat.h"

#include "engine/core/Engine.h"

namespace lv {

float RangeFloat::GetRandom() const { return Engine::Current().GetRandom().Range(Min, Max); }

float RangeFloat::Clamp(float value) const {
  // Min is tested first.
  if (value < Min) return Min;
  if (value > Max) return Max;
  return value;
}

}  // namespace lv

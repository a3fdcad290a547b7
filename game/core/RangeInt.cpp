/*
 * Draws integers through the current engine's shared random generator.
 */
#include "game/core/RangeInt.h"

#include "engine/core/Engine.h"

namespace lv {

int RangeInt::GetRandom() const { return Engine::Current().GetRandom().Range(Min, Max); }

}  // namespace lv

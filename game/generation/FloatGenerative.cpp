/*
 * Supplies the float draw from the current engine's random generator.
 */
#include "game/generation/FloatGenerative.h"

#include "engine/core/Engine.h"

namespace lv {

float FloatGenerative::Draw(float min, float max) const { return Engine::Current().GetRandom().Range(min, max); }

}  // namespace lv

/*
 * Draws from the current engine's random generator, looked up at each draw.
 */
#include "game/generation/IntGenerative.h"

#include "engine/core/Engine.h"

namespace lv {

int IntGenerative::Draw(int min, int max) const { return Engine::Current().GetRandom().Range(min, max); }

}  // namespace lv

/*
 * Draws a vector from the engine's shared random generator, so each draw shifts what its later
 * users get.
 */
#include "game/generation/Vec3Generative.h"

#include "engine/core/Engine.h"

namespace lv {

Vec3 Vec3Generative::Draw(Vec3 min, Vec3 max) const {
  Random& random = Engine::Current().GetRandom();
  const float x = random.Range(min.x, max.x);
  const float y = random.Range(min.y, max.y);
  const float z = random.Range(min.z, max.z);
  return {x, y, z};
}

}  // namespace lv

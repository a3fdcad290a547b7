/*
 * Draws 2D vectors from the current engine's generator.
 */
#include "game/core/RangeVec2.h"

#include "engine/core/Engine.h"

namespace lv {

Vec2 RangeVec2::GetRandom() const {
  Random& random = Engine::Current().GetRandom();
  const float x = random.Range(Min.x, Max.x);
  const float y = random.Range(Min.y, Max.y);
  return {x, y};
}

// One draw scales both components: (0,0) to (4,2) at 0.5 gives (2,1).
Vec2 RangeVec2::GetRandomPointOnLine() const { return Min + (Max - Min) * Engine::Current().GetRandom().Value(); }

}  // namespace lv

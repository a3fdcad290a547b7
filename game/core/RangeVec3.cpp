#include "game/core/RangeVec3.h"

#include "engine/core/Engine.h"

namespace lv {

Vec3 RangeVec3::GetRandom() const {
  // Separate statements: the draws must happen in the order x, y, z.
  Random& random = Engine::Current().GetRandom();
  const float x = random.Range(Min.x, Max.x);
  const float y = random.Range(Min.y, Max.y);
  const float z = random.Range(Min.z, Max.z);
  return {x, y, z};
}

Vec3 RangeVec3::GetRandomPointOnLine() const { return Min + (Max - Min) * Engine::Current().GetRandom().Value(); }

}  // namespace lv

/*
 * Clears an object's children and scatters template copies around it, taking the offsets from the
 * engine's shared random generator, so a run also shifts the values its later users get.
 */
#include "game/generation/TemplateBoundedFieldInstantiator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {

void TemplateBoundedFieldInstantiator::Instantiate() {
  SceneObject& self = Owner();
  for (int i = self.ChildCount() - 1; i >= 0; --i) self.Child(i)->Destroy();
  if (!templateObject) {
    Log::Error("TemplateBoundedFieldInstantiator on \"" + self.Name() + "\": no template object assigned");
    return;
  }
  Random& random = Engine::Current().GetRandom();
  const Vec3 min = bounds.Min();
  const Vec3 max = bounds.Max();
  const Vec3 origin = self.Position();
  // A zero or negative quantity makes no copies. With the default bounds and an origin x of 10,
  // copies land between -15 and 35.
  for (int i = 0; i < quantity; ++i) {
    // Separate statements: the draws happen in the order x, y, z.
    const float x = random.Range(min.x, max.x);
    const float y = random.Range(min.y, max.y);
    const float z = random.Range(min.z, max.z);
    templateObject->Instantiate(origin + Vec3{x, y, z}, Quat{1, 0, 0, 0}, &self);
  }
}

}  // namespace lv

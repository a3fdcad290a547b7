/*
 * Works out what an element takes from its groups by walking from the element itself up to the
 * root on each call. Nothing is cached, so a change to a group shows at the next query.
 */
#include "engine/ui/UIGroup.h"

#include "engine/core/SceneObject.h"

namespace lv {

float UIGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (auto* g = dynamic_cast<const UIGroup*>(c.get()); g && g->Enabled()) alpha *= g->alpha;
    }
  }
  return alpha;
}

bool UIGroup::AllowsInput(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = dynamic_cast<const UIGroup*>(c.get());
      // One refusing group settles the answer, so the walk can stop early.
      if (g && g->Enabled() && (!g->interactable || !g->blocksInput)) return false;
    }
  }
  return true;
}

}  // namespace lv

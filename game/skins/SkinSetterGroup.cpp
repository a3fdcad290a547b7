/*
 * Lists the skin setters under an object and flips their graphic colour between two tags.
 */
#include "game/skins/SkinSetterGroup.h"

#include "engine/core/SceneObject.h"
#include "game/skins/SkinSetter.h"

namespace lv {

void SkinSetterGroup::Initialize() {
  // Cleared first, so the result replaces the authored list.
  targetsSkinSetters.clear();
  for (SkinSetter* setter : Owner().GetComponentsInChildren<SkinSetter>(true)) targetsSkinSetters.emplace_back(setter);
}

void SkinSetterGroupGraphic::Toggle() {
  for (const Ref<SkinSetter>& ref : targetsSkinSetters) {
    SkinSetter* setter = ref.Get();
    if (!setter) continue;  // destroyed since it was listed
    SkinSetterModuleGraphic& module = setter->GetModuleSafe<SkinSetterModuleGraphic>();
    // Tags one, two and some third become two, one and two.
    module.SetColorType(module.ColorType() == skinColorTypeTwo ? skinColorTypeOne : skinColorTypeTwo);
  }
}

}  // namespace lv

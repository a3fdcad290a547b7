/*
 * Turns fog on at creation and recolours it from the skin's fog gradient on each skin change.
 */
#include "game/skins/SkinColorSetterFogBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "game/skins/Skin.h"

namespace lv {

void SkinColorSetterFogBehaviour::OnCreate() { GetEngine().Service<RenderSettings>().SetFog(true); }

void SkinColorSetterFogBehaviour::ChangeSkin(Skin* skin) {
  if (!skin) return;
  // The position is inverted: a relative height of 0.25 samples the gradient at 0.75.
  const Color color = skin->GetGradient(FogCT)->Evaluate(1 - fogColorGradientRelativeHeight);
  GetEngine().Service<RenderSettings>().SetFogColor(color);
}

}  // namespace lv

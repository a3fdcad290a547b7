#include "content/game/SkinDressing.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/gameplay/CutPart.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/skins/SkinExtensions.h"
#include "game/skins/SkinSetterModuleLight.h"
#include "game/skins/SkinTag.h"

namespace lv {
namespace {

SkinTag ColorTag(const char* name) { return SkinTag(name, SkinTag::SkinTagType::Color); }

bool Under(const SceneObject& object, const char* name) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->Name() == name || o->CompareTag(name)) return true;
  return false;
}

// The skin slot of a renderer of the level, from what the builders made it part of; null
// for what keeps its own colour (skin, hair).
const char* LevelSlot(const SceneObject& object) {
  if (object.GetComponent<Spline>()) return "Road";
  if (object.Name() == "Edges") return "RoadSide";
  if (object.Name() == "Apron") return "Road";
  if (object.GetComponentInParent<CutPart>(true)) return "Veil";
  if (object.GetComponentInParent<PikupClosePart>(true)) return "PickUp";
  if (Under(object, "Obstacle")) return "Obstacle";
  // Ramps and holes are framed by a rim in the kerbs' colour; a ramp's arrows have their own.
  const bool rim = object.Name() == "Rim";
  if (Under(object, "Ramp")) return rim ? "RoadSide" : object.Name() == "Arrow" ? "RampArrow" : "Ramp";
  if (Under(object, "Hole")) return rim ? "RoadSide" : "Hole";
  const std::string& name = object.Name();
  const bool clothes = name == "Skirt" || name == "Torso" || name == "Mesh";
  if (clothes && object.GetComponentInParent<PlayerBehaviour>(true)) return "Bride";
  if (clothes && Under(object, "Groom")) return "Groom";
  return nullptr;
}

// Every label gets its letters' colour and its outline from the theme, both: a theme's
// text colour is chosen to read on its sky, road and scrim, and the outline to set the
// letters off from busier things passing behind them. A caption on a button reads on the
// button's colour and needs no edge of its own, so its outline is the button's.
void DressLabel(TextLabel& label) {
  const bool caption = label.Owner().GetComponentInParent<UIButton>(true) != nullptr;
  const bool accent = label.Owner().Name() == "StatusText";
  GraphicExtensions::SkinSetColorType(label, ColorTag(caption ? "ButtonText" : accent ? "TextAccent" : "Text"));
  TextExtensions::SkinSetOutlineColorType(label, ColorTag(caption ? "Button" : "TextOutline"));
}

}  // namespace

void DressLevel(SceneObject& root) {
  for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
    if (const char* slot = LevelSlot(renderer->Owner())) RendererExtensions::SkinSetBaseColorType(*renderer, ColorTag(slot));
  }
}

void DressMain(SceneObject& root) {
  for (Light* light : root.GetComponentsInChildren<Light>(true))
    skin_extensions::ModuleOf<SkinSetterModuleLight>(*light).SetColorType(ColorTag("Sun"));
  for (Camera* camera : root.GetComponentsInChildren<Camera>(true))
    CameraExtensions::SkinSetBackgroundColorType(*camera, ColorTag("Background"));
  for (UIButton* button : root.GetComponentsInChildren<UIButton>(true)) {
    if (auto* image = button->Owner().GetComponent<UIImage>()) GraphicExtensions::SkinSetColorType(*image, ColorTag("Button"));
  }
  for (UIImage* image : root.GetComponentsInChildren<UIImage>(true)) {
    if (image->Owner().Name() == "Fill") GraphicExtensions::SkinSetColorType(*image, ColorTag("SliderFill"));
    // The groom's marker stands out from the fill it marks.
    if (image->Owner().Name() == "Marker") GraphicExtensions::SkinSetColorType(*image, ColorTag("TextAccent"));
  }
  for (UIImage* image : root.GetComponentsInChildren<UIImage>(true)) {
    // The veil over the scene behind a result: the theme's own scrim, so its text reads.
    if (image->Owner().Name() == "Shade") GraphicExtensions::SkinSetColorType(*image, ColorTag("Scrim"));
  }
  for (TextLabel* label : root.GetComponentsInChildren<TextLabel>(true)) DressLabel(*label);
}

}  // namespace lv

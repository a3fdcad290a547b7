/*
 * Builds the loading screen on a single canvas: a backdrop, the title and an empty label that is
 * handed to the PreloaderManager.
 */
#include "content/game/PreloaderScene.h"

#include "content/screens/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "game/level/PreloaderManager.h"

namespace lv {

void BuildPreloaderScene(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("PreloaderCanvas");
  canvas.AddComponent<Canvas>().sortOrder = 10;
  ui::Image(canvas, "Backdrop", ui::kStretch, {0, 0}, {0, 0}, Color{0.98f, 0.84f, 0.88f, 1});
  ui::Label(canvas, "Title", ui::kCentre, {0, 120}, {1000, 160}, "LONG VEIL", 120, Color::White());
  auto& preloader = canvas.AddComponent<PreloaderManager>();
  // The manager keeps a plain pointer to the label; both hang from the same canvas object.
  preloader.dotsText = &ui::Label(canvas, "Dots", ui::kCentre, {0, -40}, {400, 120}, "", 120, Color::White());
}

}  // namespace lv

#pragma once
// MainScene: build index 1 — every manager of the game, the rendering camera and the UI.

#include <memory>

namespace lv {

class Scene;
struct GameAssets;

void BuildMainScene(Scene& scene, const std::shared_ptr<GameAssets>& assets);

}  // namespace lv

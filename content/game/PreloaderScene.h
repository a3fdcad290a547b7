#pragma once
// PreloaderScene: build index 0 — the dots shown while the main scene loads.

namespace lv {

class Scene;

void BuildPreloaderScene(Scene& scene);

}  // namespace lv

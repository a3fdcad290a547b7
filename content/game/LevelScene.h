#pragma once
// LevelScene: turns an authored level into its scene — the road along the authored
// sections, everything placed on it, the finish with the groom, the game camera and the
// bride — wired into the level's LevelBehaviour.

namespace lv {

class Scene;
struct LevelData;

void BuildLevelScene(Scene& scene, const LevelData& level);

}  // namespace lv

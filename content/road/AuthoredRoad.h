#pragma once
// AuthoredRoad: builds a road described in the level format — the road piece along its
// sections and every item placed by distance and offset — for both the authored level
// scenes and the pieces of generated levels.

#include "content/characters/RoadBuilder.h"
#include "content/format/LevelData.h"
#include "content/format/RoadLayout.h"

namespace lv {

class Engine;
class SceneObject;

struct AuthoredRoad {
  RoadData piece;
  RoadLayout layout;
};

/// The road of `level` starting at `root`'s position, its items under a child "Items".
AuthoredRoad BuildAuthoredRoad(Engine& engine, SceneObject& root, const LevelData& level);
/// The finish gate with the groom `fromEnd` units before the road's end.
FinishRig BuildAuthoredFinish(Engine& engine, SceneObject& root, const AuthoredRoad& road, float roadWidth, float fromEnd);

}  // namespace lv

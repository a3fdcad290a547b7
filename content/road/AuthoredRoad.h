#pragma once
// AuthoredRoad: builds a road described in the level format — the road piece along its
// sections and every item placed by distance and offset — for both the authored level
// scenes and the pieces of generated levels. Where the road forks it is four pieces: the
// road up to the fork, a left and a right branch that swing out and back, and the road
// after them, joined by spline connections so that the bride's steering picks a branch.

#include <vector>

#include "content/characters/RoadBuilder.h"
#include "content/format/LevelData.h"
#include "content/format/RoadLayout.h"

namespace lv {

class Engine;
class SceneObject;

struct AuthoredRoad {
  RoadData piece;               ///< where she starts
  std::vector<RoadData> pieces; ///< every piece: the road, or the road to the fork, left, right, the road after it
  RoadLayout layout;
};

/// The road of `level` starting at `root`'s position, its items under a child "Items".
AuthoredRoad BuildAuthoredRoad(Engine& engine, SceneObject& root, const LevelData& level);
/// The finish gate with the groom `fromEnd` units before the road's end.
FinishRig BuildAuthoredFinish(Engine& engine, SceneObject& root, const AuthoredRoad& road, float roadWidth, float fromEnd);

/// How far out a branch's centre line stands, as a share of the fork's spread, at `u`
/// (0..1) of the fork's length: it swings out over the first quarter and back over the last.
float BranchSwing(float u);

}  // namespace lv

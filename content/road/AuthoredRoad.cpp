#include "content/road/AuthoredRoad.h"

#include "content/characters/CharacterKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lv {
namespace {

constexpr float kSplineSpacing = 3;  // world units between the road spline's points
constexpr float kRampLength = 3;

Quat Facing(const RoadFrame& frame) { return math::FromEuler(Vec3(0, frame.heading, 0)); }

void PlaceItem(Engine& engine, SceneObject& parent, const RoadLayout& road, float roadWidth, const LevelItem& item) {
  const RoadFrame frame = road.At(item.at);
  const Vec3 position = frame.position + frame.right * item.x;
  switch (item.type) {
    case LevelItemType::Pickup:
      BuildPickUp(engine, &parent, position, item.bonus);
      break;
    case LevelItemType::Obstacle:
      BuildObstacle(engine, &parent, position, Facing(frame), item.width);
      break;
    case LevelItemType::Ramp:
      BuildRamp(engine, &parent, position - frame.forward * (kRampLength / 2), Facing(frame), roadWidth - 0.4f,
                kRampLength, 1, kit::kGroundLayer);
      break;
    case LevelItemType::Hole:
      BuildHole(engine, &parent, position, Facing(frame), item.width, 1.5f);
      break;
  }
}

}  // namespace

AuthoredRoad BuildAuthoredRoad(Engine& engine, SceneObject& root, const LevelData& level) {
  RoadLayout layout(level.road, root.Position());
  RoadPieceOptions options;
  options.width = level.roadWidth;
  options.groundLayer = kit::kGroundLayer;
  RoadData piece = BuildRoadPiece(engine, &root, "Road", layout.ControlPoints(kSplineSpacing), options);
  SceneObject& items = root.CreateChild("Items");
  for (const LevelItem& item : level.items) PlaceItem(engine, items, layout, level.roadWidth, item);
  return AuthoredRoad{piece, std::move(layout)};
}

FinishRig BuildAuthoredFinish(Engine& engine, SceneObject& root, const AuthoredRoad& road, float roadWidth, float fromEnd) {
  const RoadFrame gate = road.layout.At(road.layout.Length() - fromEnd);
  return BuildFinish(engine, &root, gate.position, Facing(gate), roadWidth);
}

}  // namespace lv

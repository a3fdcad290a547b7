#include "content/game/LevelScene.h"

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/characters/CharacterKit.h"
#include "content/characters/RoadBuilder.h"
#include "content/format/LevelData.h"
#include "content/format/RoadLayout.h"
#include "content/game/SkinDressing.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/LevelBehaviour.h"

namespace lv {
namespace {

constexpr float kSplineSpacing = 3;     // world units between the road spline's points
constexpr float kFinishFromEnd = 10;    // the finish gate stands this far before the road ends
constexpr float kRampLength = 3;

Quat Facing(const RoadFrame& frame) { return math::FromEuler(Vec3(0, frame.heading, 0)); }

void PlaceItem(Engine& engine, SceneObject& parent, const RoadLayout& road, const LevelData& level, const LevelItem& item) {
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
      BuildRamp(engine, &parent, position - frame.forward * (kRampLength / 2), Facing(frame), level.roadWidth - 0.4f,
                kRampLength, 1, kit::kGroundLayer);
      break;
    case LevelItemType::Hole:
      BuildHole(engine, &parent, position, Facing(frame), item.width, 1.5f);
      break;
  }
}

}  // namespace

void BuildLevelScene(Scene& scene, const LevelData& level) {
  Engine& engine = Engine::Current();
  SceneObject& root = scene.CreateObject(level.name);
  auto& description = root.AddComponent<LevelBehaviour>();

  const RoadLayout road(level.road);
  RoadPieceOptions roadOptions;
  roadOptions.width = level.roadWidth;
  roadOptions.groundLayer = kit::kGroundLayer;
  RoadData piece = BuildRoadPiece(engine, &root, "Road", road.ControlPoints(kSplineSpacing), roadOptions);
  description._roadData.push_back(piece);

  SceneObject& items = root.CreateChild("Items");
  for (const LevelItem& item : level.items) PlaceItem(engine, items, road, level, item);

  const RoadFrame end = road.At(road.Length() - kFinishFromEnd);
  FinishRig finish = BuildFinish(engine, &root, end.position, Facing(end), level.roadWidth);
  description._finishCamera = finish.camera;
  description._finishTargetPoint = finish.targetPoint;
  description._manAnimator = finish.groom;

  CameraRig cameras = BuildCameraRig(engine, &root, false);
  SceneObject& cutPieces = root.CreateChild("CutPieces");
  BuildBride(engine, &root, description, *cameras.cameras, piece, &cutPieces);
  DressLevel(root);
}

}  // namespace lv

/*
 * Builds an authored level under one root object whose LevelBehaviour collects the parts the game
 * needs at run time. The road comes first, because the apron, the finish and the bride are all
 * placed from it. The camera rig precedes the bride, who is built against its cameras.
 */
#include "content/game/LevelScene.h"

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/format/LevelData.h"
#include "content/game/SkinDressing.h"
#include "content/game/StartApron.h"
#include "content/road/AuthoredRoad.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/generation/CustomConnectSelector.h"

namespace lv {
namespace {

constexpr float kFinishFromEnd = 10;  // the finish gate stands this far before the road ends
constexpr float kApronKerbs = 0.6f;   // the apron covers the road's kerbs too

}  // namespace

void BuildLevelScene(Scene& scene, const LevelData& level) {
  Engine& engine = Engine::Current();
  SceneObject& root = scene.CreateObject(level.name);
  auto& description = root.AddComponent<LevelBehaviour>();

  const AuthoredRoad road = BuildAuthoredRoad(engine, root, level);
  description._roadData = road.pieces;
  // The apron joins the first piece, so it needs a piece with a path. The kerb allowance is added
  // once to the whole width: a road 4 wide gets an apron 4.6 wide.
  if (!road.pieces.empty() && road.pieces.front().Path)
    AddStartApron(root, *road.pieces.front().Path, level.roadWidth + kApronKerbs);
  FinishRig finish = BuildAuthoredFinish(engine, root, road, level.roadWidth, kFinishFromEnd);
  description._finishCamera = finish.camera;
  description._finishTargetPoint = finish.targetPoint;
  description._manAnimator = finish.groom;

  CameraRig cameras = BuildCameraRig(engine, &root, false);
  SceneObject& cutPieces = root.CreateChild("CutPieces");
  BrideRig bride = BuildBride(engine, &root, description, *cameras.cameras, road.piece, &cutPieces);
  if (level.fork && bride.follower && bride.steering) {
    // At the fork the branch on the side she has been steered to is taken.
    Engine::ConstructionScope scope(engine);
    auto& selector = bride.follower->Owner().AddComponent<CustomConnectSelector>(bride.steering->TargetPoint());
    bride.follower->SetSelector(&selector);
  }
  // Dressing comes last because it tags the renderers already under the root; one added afterwards
  // would get no skin slot here.
  DressLevel(root);
}

}  // namespace lv

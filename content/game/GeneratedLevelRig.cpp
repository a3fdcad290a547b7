/*
 * Waits after a level's initialisation until a generated level has its finish, then builds what is
 * needed to play it. OnLevelInit starts a routine that holds back the level's start and offers the
 * owner of each GenerationManager to TryRig once a frame, until one succeeds or the frames run
 * out. TryRig gathers roads and finish parts into a LevelBehaviour, from which the bride is built;
 * the cameras come before her because she is given them.
 */
#include "content/game/GeneratedLevelRig.h"

#include "content/characters/BrideBuilder.h"
#include "content/characters/CameraRigBuilder.h"
#include "content/game/SkinDressing.h"
#include "content/game/StartApron.h"
#include "content/generation/GeneratedLevelPlan.h"
#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactShape.h"
#include "engine/spline/Spline.h"
#include "game/gameplay/CameraTarget.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

constexpr float kApronWidth = 5.6f;  // the pieces' road with its kerbs

// The tag is looked for on owners of contact shapes, so a tagged object without a shape is not
// found.
SceneObject* FindFinish(SceneObject& root) {
  for (ContactShape* shape : root.GetComponentsInChildren<ContactShape>())
    if (shape->Owner().CompareTag("Finish")) return &shape->Owner();
  return nullptr;
}

}  // namespace

bool GeneratedLevelRig::TryRig(SceneObject& root) {
  // The LevelBehaviour doubles as the mark that this root was handled, so a second call builds
  // nothing twice. It is added only after the finish is found, which leaves the root unchanged for
  // the next try.
  if (root.GetComponent<LevelBehaviour>()) return true;
  SceneObject* finish = FindFinish(root);
  if (!finish) return false;
  Engine& engine = root.GetEngine();

  auto& level = root.AddComponent<LevelBehaviour>();
  // Pieces stand in the order they were laid; each road runs into the next one's start.
  std::vector<Spline*> roads = root.GetComponentsInChildren<Spline>();
  for (Spline* road : roads) level._roadData.push_back(RoadData{&road->Owner(), road});
  // Three roads get two joins, the end of 0 to the start of 1 and the end of 1 to the start of 2.
  // Writing `i + 1 <` keeps an empty list from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < roads.size(); ++i)
    SplineConnection::Create({roads[i]->Point(roads[i]->PointCount() - 1), roads[i + 1]->Point(0)});
  level._finishTargetPoint = finish->FindChild("FinishTargetPoint");
  if (SceneObject* camera = finish->FindChild("FinishCamera")) level._finishCamera = camera->GetComponent<VirtualCamera>();
  level._manAnimator = finish->GetComponentInChildren<Animator>();
  // Returns true although nothing can be played, which ends the waiting routine; the front() calls
  // below need at least one road.
  if (level._roadData.empty()) {
    Log::Error("GeneratedLevelRig: the generated level '" + root.Name() + "' has no road");
    return true;
  }

  if (Spline* first = level._roadData.front().Path.Get()) AddStartApron(root, *first, kApronWidth);
  CameraRig cameras = BuildCameraRig(engine, &root, false);
  SceneObject& cutPieces = root.CreateChild("CutPieces");
  BrideRig bride = BuildBride(engine, &root, level, *cameras.cameras, level._roadData.front(), &cutPieces);
  if (CameraTarget* target = CameraTarget::Instance()) target->Target = bride.bride;
  if (auto* plan = root.GetComponent<GeneratedLevelPlan>(); plan && bride.steering) plan->Pace(*bride.steering);
  DressLevel(root);
  return true;
}

void GeneratedLevelRig::OnEnabled() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelInit.Subscribe(this, &GeneratedLevelRig::OnLevelInit);
}

void GeneratedLevelRig::OnDisabled() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelInit.Unsubscribe(this, &GeneratedLevelRig::OnLevelInit);
}

void GeneratedLevelRig::OnLevelInit() { StartRoutine(RigWhenLaid()); }

Routine GeneratedLevelRig::RigWhenLaid() {
  // The level cannot start before the bride stands on it.
  LevelManager* manager = LevelManager::Instance();
  // A local of the coroutine, so it lasts across the frames waited, until the routine ends by
  // success or by running out of tries.
  const LevelManager::StartHold hold = manager ? manager->HoldStart() : nullptr;
  for (int frame = 0; frame < kMaxFramesToWait; ++frame) {
    co_await NextFrame();
    for (GenerationManager* generated : GetEngine().FindObjectsOfType<GenerationManager>())
      if (TryRig(generated->Owner())) co_return;
  }
  Log::Error("GeneratedLevelRig: no generated level with a finish appeared in " + std::to_string(kMaxFramesToWait) +
             " frames; check the level templates");
}

}  // namespace lv

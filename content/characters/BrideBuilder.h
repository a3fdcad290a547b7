#pragma once
// BrideBuilder: builds the bride of a level: the steering target carried along the first
// road piece, her primitive body with an animator and procedural limb motion, her
// twelve-segment veil with its cut-off piece template, and the ragdoll of her limbs.

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/spline/PathFollower.h"
#include "game/gameplay/CamerasBehaviour.h"
#include "game/gameplay/CuttingController.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/PlayerTargetBehaviour.h"
#include "game/gameplay/RagdollBehaviour.h"

namespace lv {

struct BrideOptions {
  int veilSegments = 12;
  /// Scale of the steering carrier across the road: drags move the target in reference
  /// pixels, so one local unit is this many world units sideways.
  float sideScale = 0.01f;
};

struct BrideRig {
  SceneObject* bride = nullptr;
  SceneObject* target = nullptr;
  PlayerBehaviour* player = nullptr;
  PlayerTargetBehaviour* steering = nullptr;
  PathFollower* follower = nullptr;
  CuttingController* veil = nullptr;
  RagdollBehaviour* ragdoll = nullptr;
  Animator* animator = nullptr;
};

/// Builds the bride at the start of `firstRoad` under `parent` (scene roots when null).
/// Cut-off pieces of her veil are moved under `cutPiecesParent` when they drop.
BrideRig BuildBride(Engine& engine, SceneObject* parent, LevelBehaviour& level, CamerasBehaviour& cameras,
                    const RoadData& firstRoad, SceneObject* cutPiecesParent, const BrideOptions& options = {});

}  // namespace lv

#pragma once
// RoadBuilder: builds the pieces of a level: a road piece (spline, drawn strip, ground
// shape on the ground layer and raised edges), pick-ups, obstacles tagged "Obstacle",
// ramps tagged "Fly", holes tagged "Hole", and the finish tagged "Finish" with its groom,
// walk-to point and camera. Positions are world positions; rotations face along the road.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "game/gameplay/PikupClosePart.h"
#include "game/gameplay/RoadData.h"

namespace lv {

// The tags the built pieces carry, which the game settings' tags must name.
namespace road_tags {
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kFly = "Fly";
inline constexpr const char* kHole = "Hole";
}  // namespace road_tags

struct RoadPieceOptions {
  float width = 4;  ///< world units across
  int groundLayer = 8;
};

/// A road piece along `worldPoints` (at least two), under `parent` (a scene root when null).
RoadData BuildRoadPiece(Engine& engine, SceneObject* parent, const std::string& name,
                        const std::vector<Vec3>& worldPoints, const RoadPieceOptions& options = {});

/// A spinning pick-up worth `bonus`.
PikupClosePart& BuildPickUp(Engine& engine, SceneObject* parent, const Vec3& position, int bonus = 1);
/// A barrier `width` wide that cuts the veil it touches.
SceneObject& BuildObstacle(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation,
                           float width = 1.5f);
/// A slope on the ground layer rising `height` over `length`, with the "Fly" trigger at its top.
SceneObject& BuildRamp(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation,
                       float width = 3, float length = 3, float height = 1, int groundLayer = 8);
/// A dark pit `width` across and `length` along the road with the "Hole" trigger.
SceneObject& BuildHole(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation,
                       float width = 2, float length = 1.5f);

struct FinishRig {
  SceneObject* finish = nullptr;       ///< the "Finish" gate the bride runs into
  SceneObject* targetPoint = nullptr;  ///< where she walks to
  VirtualCamera* camera = nullptr;     ///< the finish camera, below the game camera until raised
  Animator* groom = nullptr;
};

/// The finish gate across a road `width` wide, the groom a few units beyond it and a
/// camera that looks at the couple.
FinishRig BuildFinish(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation,
                      float width = 4);

}  // namespace lv

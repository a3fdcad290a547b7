/*
 * Turns level data into scene objects. A RoadLayout maps a distance along the road to a frame of
 * position, heading, forward and right, and road pieces, items, the fork's apron and the finish
 * gate are all placed through it. BuildAuthoredRoad lays one piece, or four around a fork, then
 * the items, and hands back the layout that BuildAuthoredFinish needs. Branch centre lines and
 * branch items both take their sideways offset from BranchSwing, so they follow one curve.
 */
#include "content/road/AuthoredRoad.h"

#include <algorithm>

#include "content/characters/CharacterKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "game/generation/ConnectionsCreater.h"

namespace lv {
namespace {

constexpr float kSplineSpacing = 3;  // world units between the road spline's points
constexpr float kRampLength = 3;
constexpr float kApronLift = 0.02f;  // above the branches, so that a ray down meets it first

Quat Facing(const RoadFrame& frame) { return math::FromEuler(Vec3(0, frame.heading, 0)); }

void PlaceItem(Engine& engine, SceneObject& parent, const RoadFrame& frame, float x, float roadWidth,
               const LevelItem& item) {
  const Vec3 position = frame.position + frame.right * x;
  switch (item.type) {
    case LevelItemType::Pickup:
      BuildPickUp(engine, &parent, position, item.bonus);
      break;
    case LevelItemType::Obstacle:
      BuildObstacle(engine, &parent, position, Facing(frame), item.width);
      break;
    case LevelItemType::Ramp:
      // The ramp is given a point half its length, 1.5 units, before the item's distance. Its
      // width comes from the road, so item.width has no effect here.
      BuildRamp(engine, &parent, position - frame.forward * (kRampLength / 2), Facing(frame), roadWidth - 0.4f,
                kRampLength, 1, kit::kGroundLayer);
      break;
    case LevelItemType::Hole:
      BuildHole(engine, &parent, position, Facing(frame), item.width, 1.5f);
      break;
  }
}

// Centre-line points of the road between two distances, every kSplineSpacing and at both ends.
std::vector<Vec3> Stretch(const RoadLayout& layout, float from, float to) {
  std::vector<Vec3> points;
  // Stopping a quarter step short keeps the last regular point from crowding the end point. From 0
  // to 9.5 the points are 0, 3, 6 and 9.5; from 0 to 10 they are 0, 3, 6, 9 and 10.
  for (float d = from; d < to - kSplineSpacing * 0.25f; d += kSplineSpacing) points.push_back(layout.At(d).position);
  points.push_back(layout.At(to).position);
  return points;
}

// A branch's centre line. Its second point stands where the branch is fully out, so that at
// the junction the selector sees each branch heading clearly to its own side.
std::vector<Vec3> Branch(const RoadLayout& layout, const RoadFork& fork, float side) {
  // Here s counts from the fork, and side is -1 for left or 1 for right. The swing is zero at both
  // ends, so both branches start and finish on the road's own centre line.
  const auto at = [&](float s) {
    const RoadFrame frame = layout.At(fork.at + s);
    return frame.position + frame.right * (side * fork.spread * BranchSwing(s / fork.length));
  };
  std::vector<Vec3> points{at(0)};
  const float out = fork.length / 4;
  // The small tolerance keeps the point at three quarters of the length despite float rounding. A
  // fork 24 long gets points at 0, 6, 9, 12, 15, 18 and 24.
  for (float s = out; s < fork.length - out + 1e-3f; s += kSplineSpacing) points.push_back(at(s));
  points.push_back(at(fork.length));
  return points;
}

void PlaceBranchItems(Engine& engine, SceneObject& items, const RoadLayout& layout, const RoadFork& fork,
                      float roadWidth, const std::vector<LevelItem>& branch, float side) {
  for (const LevelItem& item : branch) {
    // A branch item's distance counts from the fork, not from the road's start. With length 24 and
    // spread 4, an item at 3 has swing 0.5, so on the left it stands at -2 plus its own x.
    const float swing = side * fork.spread * BranchSwing(item.at / fork.length);
    PlaceItem(engine, items, layout.At(fork.at + item.at), swing + item.x, roadWidth, item);
  }
}

}  // namespace

// Smoothstep out, hold, smoothstep back: 0 at u 0, 0.5 at 0.125, 1 from 0.25 to 0.75, and 0 again
// at 1. The clamp also gives 0 for u outside 0..1.
float BranchSwing(float u) {
  const auto smooth = [](float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
  };
  return u < 0.5f ? smooth(u * 4) : smooth((1 - u) * 4);
}

AuthoredRoad BuildAuthoredRoad(Engine& engine, SceneObject& root, const LevelData& level) {
  RoadLayout layout(level.road, root.Position());
  RoadPieceOptions options;
  options.width = level.roadWidth;
  options.groundLayer = kit::kGroundLayer;
  std::vector<RoadData> pieces;
  if (!level.fork) {
    pieces.push_back(BuildRoadPiece(engine, &root, "Road", layout.ControlPoints(kSplineSpacing), options));
  } else {
    const RoadFork& fork = *level.fork;
    const RoadData trunk = BuildRoadPiece(engine, &root, "Road", Stretch(layout, 0, fork.at), options);
    const RoadData left = BuildRoadPiece(engine, &root, "Left branch", Branch(layout, fork, -1), options);
    const RoadData right = BuildRoadPiece(engine, &root, "Right branch", Branch(layout, fork, 1), options);
    const RoadData after =
        BuildRoadPiece(engine, &root, "Road after the fork", Stretch(layout, fork.at + fork.length, layout.Length()), options);
    // The trunk must stay first, because the front piece is returned as the one she starts on.
    pieces = {trunk, left, right, after};
    // Where the branches still overlap, ground that belongs to no road piece keeps a drag
    // from switching her onto the other branch: the junction's choice holds until they part.
    const float out = fork.length / 4;
    const RoadFrame middle = layout.At(fork.at + out / 2);
    Engine::ConstructionScope apronScope(engine);
    SceneObject& apron = root.CreateChild("Fork apron");
    apron.SetLayer(kit::kGroundLayer);
    apron.SetPositionAndRotation(middle.position + Vec3(0, kApronLift, 0), Facing(middle));
    // The centre is lowered by half the thickness so that the box's top, not its middle, lies
    // kApronLift above the road.
    apron.AddComponent<BoxShape>(Vec3(level.roadWidth, kApronLift, out)).SetCenter(Vec3(0, -kApronLift / 2, 0));
    Spline& t = *trunk.Path.Get();
    Spline& l = *left.Path.Get();
    Spline& r = *right.Path.Get();
    Spline& a = *after.Path.Get();
    root.CreateChild("Fork").AddComponent<ConnectionsCreater>(std::vector<Connection>{
        {t.Point(t.PointCount() - 1), l.Point(0)},
        {t.Point(t.PointCount() - 1), r.Point(0)},
        {l.Point(l.PointCount() - 1), a.Point(0)},
        {r.Point(r.PointCount() - 1), a.Point(0)},
    });
  }
  SceneObject& items = root.CreateChild("Items");
  // These distances count from the road's start and follow the unswung centre line, even within
  // the fork's stretch.
  for (const LevelItem& item : level.items) PlaceItem(engine, items, layout.At(item.at), item.x, level.roadWidth, item);
  if (level.fork) {
    PlaceBranchItems(engine, items, layout, *level.fork, level.roadWidth, level.fork->left, -1);
    PlaceBranchItems(engine, items, layout, *level.fork, level.roadWidth, level.fork->right, 1);
  }
  // Copied out before the vector is moved into the result.
  RoadData first = pieces.front();
  return AuthoredRoad{first, std::move(pieces), std::move(layout)};
}

FinishRig BuildAuthoredFinish(Engine& engine, SceneObject& root, const AuthoredRoad& road, float roadWidth, float fromEnd) {
  const RoadFrame gate = road.layout.At(road.layout.Length() - fromEnd);
  return BuildFinish(engine, &root, gate.position, Facing(gate), roadWidth);
}

}  // namespace lv

#include "content/characters/RoadBuilder.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "content/characters/CharacterKit.h"
#include "content/characters/GroomBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineRibbon.h"

namespace lv {

namespace {

constexpr Color kRoad{0.55f, 0.57f, 0.62f};
constexpr Color kEdge{0.95f, 0.78f, 0.86f};
constexpr Color kGold{1.0f, 0.82f, 0.2f};
constexpr Color kObstacle{0.85f, 0.18f, 0.22f};
constexpr Color kRamp{0.35f, 0.65f, 0.95f};
constexpr Color kPit{0.05f, 0.05f, 0.07f};
constexpr Color kArch{1.0f, 0.9f, 0.95f};

constexpr float kEdgeWidth = 0.3f;  // raised kerb on each side of a road
constexpr float kGroomBeside = 1.2f;  // the groom waits this far to her left, seen from the road
constexpr float kHoleTriggerHeight = 0.4f;
constexpr float kRimSize = 0.12f;   // the rims round ramps and holes, across and high
// Marks drawn on a surface stand this far off it, enough for the depth buffer to keep
// them apart from the surface at the distances the camera sees them from.
constexpr float kLift = 0.03f;

void AddFace(std::vector<Vec3>& vertices, std::vector<Vec3>& normals, std::vector<uint32_t>& indices,
             std::initializer_list<Vec3> corners) {
  const std::vector<Vec3> p(corners);
  const Vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const Vec3& c : p) {
    vertices.push_back(c);
    normals.push_back(normal);
  }
  for (uint32_t i = 1; i + 1 < p.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

// A wedge on the road: its floor from z = 0 to `length`, its face rising to `height` at the
// far end, where a wall drops back to the road. Flat faces, each with its own normal.
MeshRef WedgeMesh(float width, float length, float height) {
  std::vector<Vec3> v, n;
  std::vector<uint32_t> i;
  const float x = width * 0.5f;
  AddFace(v, n, i, {{-x, 0, 0}, {-x, height, length}, {x, height, length}, {x, 0, 0}});         // face
  AddFace(v, n, i, {{x, 0, length}, {x, height, length}, {-x, height, length}, {-x, 0, length}});  // back wall
  AddFace(v, n, i, {{x, 0, 0}, {x, height, length}, {x, 0, length}});                             // right side
  AddFace(v, n, i, {{-x, 0, 0}, {-x, 0, length}, {-x, height, length}});                          // left side
  auto mesh = std::make_shared<Mesh>("Wedge");
  mesh->SetGeometry(std::move(v), std::move(i), std::move(n));
  return mesh;
}

// Two chevrons pointing up a slope `width` across and `length` long, in the slope's own
// space (its surface at y = 0, centred, rising along +z), lifted off the surface.
MeshRef ArrowsMesh(float width, float length) {
  std::vector<Vec3> v, n;
  std::vector<uint32_t> i;
  const float arm = width * 0.28f, stroke = length * 0.09f;
  for (float tip : {-0.02f, 0.3f}) {
    const float z = tip * length;
    // Each arm wound so that its face looks up off the slope.
    AddFace(v, n, i, {{0, kLift, z}, {0, kLift, z - stroke}, {-arm, kLift, z - arm - stroke}, {-arm, kLift, z - arm}});
    AddFace(v, n, i, {{0, kLift, z}, {arm, kLift, z - arm}, {arm, kLift, z - arm - stroke}, {0, kLift, z - stroke}});
  }
  auto mesh = std::make_shared<Mesh>("Arrows");
  mesh->SetGeometry(std::move(v), std::move(i), std::move(n));
  return mesh;
}

SceneObject& Placed(Engine& engine, SceneObject* parent, const char* name, const Vec3& position, const Quat& rotation) {
  SceneObject& object = kit::NewObject(engine, parent, name);
  object.SetPositionAndRotation(position, rotation);
  return object;
}

}  // namespace

RoadData BuildRoadPiece(Engine& engine, SceneObject* parent, const std::string& name,
                        const std::vector<Vec3>& worldPoints, const RoadPieceOptions& options) {
  Engine::ConstructionScope scope(engine);
  if (worldPoints.size() < 2) Log::Error("The road piece '" + name + "' needs at least two points");
  SceneObject& road = kit::NewObject(engine, parent, name);
  road.SetLayer(options.groundLayer);
  Spline& spline = road.AddComponent<Spline>();
  spline.SetWorldPoints(worldPoints);

  SplineRibbon::Options surface;
  surface.width = options.width;
  MeshRef mesh = SplineRibbon::Build(spline, surface, &road);
  road.AddComponent<MeshRenderer>(mesh, MakeMaterial(Material::kStandardShader, kRoad));
  road.AddComponent<MeshShape>(mesh);

  // The kerbs: a wider strip just below the surface, showing on both sides.
  SceneObject& edges = road.CreateChild("Edges");
  // Far enough below that the depth buffer keeps the two apart at a distance.
  edges.SetLocalPosition(Vec3(0, -0.12f, 0));
  SplineRibbon::Options kerb;
  kerb.width = options.width + 2 * kEdgeWidth;
  // Built in the road's space and drawn from the lowered child, so the offset shows; built
  // in the child's own space the offset would cancel out and the strips would z-fight.
  edges.AddComponent<MeshRenderer>(SplineRibbon::Build(spline, kerb, &road),
                                   MakeMaterial(Material::kStandardShader, kEdge));
  return RoadData{&road, &spline};
}

PikupClosePart& BuildPickUp(Engine& engine, SceneObject* parent, const Vec3& position, int bonus) {
  Engine::ConstructionScope scope(engine);
  SceneObject& pickUp = Placed(engine, parent, "PickUp", position, Quat(1, 0, 0, 0));
  BoxShape& shape = pickUp.AddComponent<BoxShape>(Vec3(0.7f));
  shape.SetCenter(Vec3(0, 0.5f, 0));
  MeshRenderer& model = kit::AddShape(pickUp, "Model", PrimitiveType::Box, kGold, Vec3(0, 0.5f, 0), Vec3(0.4f));
  model.Owner().SetLocalEulerAngles(Vec3(45, 0, 45));
  // The model, not the pick-up, carries the tag that puts a shadow under it: the model is
  // what vanishes when she takes it.
  model.Owner().SetTag("PickUp");
  SceneObject& sparkle = pickUp.CreateChild("Sparkle");
  sparkle.SetLocalPosition(Vec3(0, 0.5f, 0));
  ParticleSystem& particles = sparkle.AddComponent<ParticleSystem>();
  particles.burstCount = 16;
  particles.duration = 0.5f;
  particles.startLifetime = 0.6f;
  particles.startSpeed = 3;
  particles.startSize = 0.3f;
  // Sparks that shrink and fade as they fly: white, so the pick-up's colour tints them.
  particles.sizeOverLifetime = {true, 1, 0.3f};
  particles.alphaOverLifetime = {true, 1, 0};
  particles.SetStartColor(Color::White());
  particles.GetMaterial().SetColor(Material::BaseColorId(), kGold);

  PikupClosePart& part = pickUp.AddComponent<PikupClosePart>();
  part._bouns = bonus;
  part._model = &model.Owner();
  part._contactShape = &shape;
  part._particle = &particles;
  return part;
}

SceneObject& BuildObstacle(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation,
                           float width) {
  Engine::ConstructionScope scope(engine);
  SceneObject& obstacle = Placed(engine, parent, "Obstacle", position, rotation);
  obstacle.SetTag("Obstacle");
  BoxShape& shape = obstacle.AddComponent<BoxShape>(Vec3(width, 1.6f, 0.4f));
  shape.SetCenter(Vec3(0, 0.8f, 0));
  kit::AddShape(obstacle, "Model", PrimitiveType::Box, kObstacle, Vec3(0, 0.8f, 0), Vec3(width, 1.6f, 0.4f));
  return obstacle;
}

SceneObject& BuildRamp(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation, float width,
                       float length, float height, int groundLayer) {
  Engine::ConstructionScope scope(engine);
  SceneObject& ramp = Placed(engine, parent, "Ramp", position, rotation);
  // The slope carries her up (it is ground); the trigger at its top launches the flight.
  constexpr float kThickness = 0.2f;
  const float slopeLength = std::sqrt(length * length + height * height);
  SceneObject& slope = ramp.CreateChild("Slope");
  slope.SetLayer(groundLayer);
  slope.SetLocalPosition(Vec3(0, height * 0.5f, length * 0.5f));
  slope.SetLocalEulerAngles(Vec3(-std::atan2(height, length) * math::Rad2Deg, 0, 0));
  BoxShape& surface = slope.AddComponent<BoxShape>(Vec3(width, kThickness, slopeLength));
  surface.SetCenter(Vec3(0, -kThickness * 0.5f, 0));

  // What she sees coming: a solid wedge rising from the road, a raised rim along its sides
  // and top edge, and arrows up its face.
  SceneObject& model = ramp.CreateChild("Model");
  model.AddComponent<MeshRenderer>(WedgeMesh(width, length, height), MakeMaterial(Material::kStandardShader, kRamp));
  for (float side : {-1.0f, 1.0f}) {
    kit::AddShape(slope, "Rim", PrimitiveType::Box, kEdge, Vec3(side * (width * 0.5f - kRimSize * 0.5f), kRimSize * 0.5f, 0),
                  Vec3(kRimSize, kRimSize, slopeLength));
  }
  kit::AddShape(slope, "Rim", PrimitiveType::Box, kEdge, Vec3(0, kRimSize * 0.5f, slopeLength * 0.5f - kRimSize * 0.5f),
                Vec3(width, kRimSize, kRimSize));
  SceneObject& arrows = slope.CreateChild("Arrow");
  arrows.AddComponent<MeshRenderer>(ArrowsMesh(width, slopeLength), MakeMaterial(Material::kStandardShader, kArch));

  SceneObject& launch = ramp.CreateChild("Launch");
  launch.SetTag(road_tags::kFly);
  launch.SetLocalPosition(Vec3(0, height, length - 0.2f));
  BoxShape& trigger = launch.AddComponent<BoxShape>(Vec3(width, 1.5f, 0.4f));
  trigger.SetCenter(Vec3(0, 0.75f, 0));
  trigger.SetTrigger(true);
  return ramp;
}

SceneObject& BuildHole(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation, float width,
                       float length) {
  Engine::ConstructionScope scope(engine);
  SceneObject& hole = Placed(engine, parent, "Hole", position, rotation);
  hole.SetTag(road_tags::kHole);
  // Low, so that she falls when she runs onto it but clears it gliding down from a ramp.
  BoxShape& trigger = hole.AddComponent<BoxShape>(Vec3(width, kHoleTriggerHeight, length));
  trigger.SetCenter(Vec3(0, kHoleTriggerHeight / 2, 0));
  trigger.SetTrigger(true);
  // A gap reads by its darkness and its edge: the pit is unlit, so no light lifts it, and a
  // low kerb frames it on the road.
  SceneObject& pit = hole.CreateChild("Pit");
  pit.SetLocalPosition(Vec3(0, kLift, 0));
  pit.AddComponent<MeshRenderer>(kit::SharedMesh(PrimitiveType::Plane), MakeMaterial(Material::kUnlitShader, kPit));
  pit.SetLocalScale(Vec3(width / 10, 1, length / 10));  // the plane is 10 units across
  const float x = (width + kRimSize) * 0.5f, z = (length + kRimSize) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    kit::AddShape(hole, "Rim", PrimitiveType::Box, kEdge, Vec3(side * x, kRimSize * 0.5f, 0),
                  Vec3(kRimSize, kRimSize, length + 2 * kRimSize));
    kit::AddShape(hole, "Rim", PrimitiveType::Box, kEdge, Vec3(0, kRimSize * 0.5f, side * z), Vec3(width, kRimSize, kRimSize));
  }
  return hole;
}

FinishRig BuildFinish(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation, float width) {
  FinishRig rig;
  {
    Engine::ConstructionScope scope(engine);
    SceneObject& finish = Placed(engine, parent, "Finish", position, rotation);
    finish.SetTag(road_tags::kFinish);
    BoxShape& gate = finish.AddComponent<BoxShape>(Vec3(width, 2.5f, 0.3f));
    gate.SetCenter(Vec3(0, 1.25f, 0));
    kit::AddShape(finish, "LeftPost", PrimitiveType::Cylinder, kArch, Vec3(-width * 0.5f, 1.4f, 0), Vec3(0.2f, 1.4f, 0.2f));
    kit::AddShape(finish, "RightPost", PrimitiveType::Cylinder, kArch, Vec3(width * 0.5f, 1.4f, 0), Vec3(0.2f, 1.4f, 0.2f));
    kit::AddShape(finish, "Arch", PrimitiveType::Box, kArch, Vec3(0, 2.8f, 0), Vec3(width + 0.4f, 0.25f, 0.25f));

    SceneObject& targetPoint = finish.CreateChild("FinishTargetPoint");
    targetPoint.SetLocalPosition(Vec3(0, 0, 2));

    // The couple stands side by side past the gate, facing back down the road; the camera
    // stays on the road's side of the gate and sees them framed by the arch, so the blend
    // from the game camera never passes through the arch or the pick-ups beyond it.
    SceneObject& couple = finish.CreateChild("Couple");
    couple.SetLocalPosition(Vec3(kGroomBeside * 0.5f, 1.1f, 2));
    SceneObject& cameraObject = finish.CreateChild("FinishCamera");
    cameraObject.SetLocalPosition(Vec3(-0.8f, 2.5f, -5.6f));
    VirtualCamera& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.SetPriority(5);  // below the game camera until the finish raises it
    camera.SetLookAt(&couple);
    cameraObject.LookAt(couple.Position());

    rig.finish = &finish;
    rig.targetPoint = &targetPoint;
    rig.camera = &camera;
  }
  const Vec3 groomPosition = position + rotation * Vec3(kGroomBeside, 0, 2);
  rig.groom = &BuildGroom(engine, rig.finish, groomPosition, rotation * math::AngleAxis(180, math::Up));
  return rig;
}

}  // namespace lv

#include "content/characters/BrideBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/characters/CharacterKit.h"
#include "content/characters/CharacterPoser.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/gameplay/VeilTrail.h"

namespace lv {

namespace {

constexpr Color kDress{0.97f, 0.93f, 0.85f};  // ivory, so the white veil reads apart from the gown
constexpr Color kSkin{0.96f, 0.8f, 0.69f};
constexpr Color kHair{0.36f, 0.22f, 0.12f};
// Sheer tulle: her hair, shoulders and gown show through it.
constexpr Color kVeil{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kEyes{0.12f, 0.08f, 0.08f};
constexpr Color kLips{0.85f, 0.3f, 0.38f};
constexpr Color kBouquet{1.0f, 0.55f, 0.7f};

constexpr float kHip = 0.5f;         // height of the hips, where her body pivots
constexpr float kVeilSpacing = 0.32f;  // along the train, between segments
// Tulle is thin: the edges of the cloth, seen end-on where two segments meet, stay well
// under a pixel instead of drawing a grey line across the sheer train.
constexpr float kClothThickness = 0.002f;

// Where segment k of the veil hangs, in the veil's space: from the middle of her back,
// where the veil falling from her head ends, it drops to the ground behind her and then
// lies along the road as a train.
Vec3 SegmentPosition(int k, int /*count*/) {
  const float along = static_cast<float>(k);
  return Vec3(0, 0.08f + 0.72f * std::exp(-1.8f * along), -0.6f - kVeilSpacing * along);
}
// The bone of a segment points its local +y from this segment to the next, so the
// grow-in scale from y = 0 unrolls the cloth along the train and the segments join up.
// It widens down the train, as a veil spreads on the ground. Each cloth reaches a little
// past both ends so neighbours meet without a gap; no more, as where sheer cloth doubles
// it shows as a bright band across the train.
SceneObject& AddCloth(SceneObject& segment, const Vec3& to, float width, bool skinned, Ref<SkinnedMeshRenderer>* renderer,
                      float overlap = 1.04f) {
  const float length = glm::length(to);
  SceneObject& bone = segment.CreateChild("Bone");
  // A turn about x takes the bone's +y to (0, cos a, sin a).
  bone.SetLocalEulerAngles(Vec3(std::atan2(to.z, to.y) * math::Rad2Deg, 0, 0));
  SceneObject& cloth = bone.CreateChild("Cloth");
  cloth.SetLocalPosition(Vec3(0, length * 0.5f, 0));
  cloth.SetLocalScale(Vec3(width, length * overlap, kClothThickness));
  if (skinned) {
    auto& r = cloth.AddComponent<SkinnedMeshRenderer>(kit::SharedMesh(PrimitiveType::Box),
                                                     MakeMaterial(Material::kStandardShader, kVeil));
    r.SetBones({Ref<SceneObject>(&bone)});
    if (renderer) *renderer = &r;
  } else {
    cloth.AddComponent<MeshRenderer>(kit::SharedMesh(PrimitiveType::Box), MakeMaterial(Material::kStandardShader, kVeil));
  }
  return bone;
}

// A limb on a pivot (shoulder or hip): a capsule hanging from it, posed by the poser.
SceneObject& AddLimb(SceneObject& parent, std::string name, const char* mesh, const Vec3& pivot, float length,
                     float thickness, const Color& color) {
  SceneObject& limb = parent.CreateChild(std::move(name));
  limb.SetLocalPosition(pivot);
  kit::AddShape(limb, mesh, PrimitiveType::Capsule, color, Vec3(0, -length * 0.5f, 0),
                Vec3(thickness, length * 0.5f, thickness));
  return limb;
}

// Segment k of the train: towards the next one, wider down the train.
SceneObject& AddTrainCloth(SceneObject& segment, int k, int count, bool skinned, Ref<SkinnedMeshRenderer>* renderer) {
  const float width = 0.4f + 0.4f * std::min(1.0f, static_cast<float>(k) / 6.0f);
  return AddCloth(segment, SegmentPosition(k + 1, count) - SegmentPosition(k, count), width, skinned, renderer);
}


TemplateRef MakePieceTemplate(int count) {
  return MakeTemplate("VeilPiece", [count](SceneObject& root) {
    CuttedPieceBehaviour& piece = root.AddComponent<CuttedPieceBehaviour>();
    for (int k = 0; k < count; ++k) {
      SceneObject& part = root.CreateChild("Part_" + std::to_string(k));
      part.SetLocalPosition(SegmentPosition(k, count));
      AddTrainCloth(part, k, count, false, nullptr);
      part.SetActive(false);
      piece._parts.emplace_back(&part);
    }
    RigidBody& body = root.AddComponent<RigidBody>();
    body.SetMass(0.2f);
    // Cloth drifts down: slow enough that the piece is seen sinking away behind her.
    body.SetDrag(4);
    // A trigger: the loose cloth drops through the road instead of knocking the bride.
    BoxShape& shape = root.AddComponent<BoxShape>(Vec3(0.7f, 1.2f, 0.32f * static_cast<float>(count)));
    shape.SetCenter(Vec3(0, 0.8f, -0.16f * static_cast<float>(count)));
    shape.SetTrigger(true);
    piece._pieceBody = &body;
  });
}

}  // namespace

BrideRig BuildBride(Engine& engine, SceneObject* parent, LevelBehaviour& level, CamerasBehaviour& cameras,
                    const RoadData& firstRoad, SceneObject* cutPiecesParent, const BrideOptions& options) {
  Engine::ConstructionScope scope(engine);
  BrideRig rig;

  // The target rig comes first, so the follower moves before the bride reads it each frame.
  SceneObject& target = kit::NewObject(engine, parent, "BrideTarget");
  target.SetLocalScale(Vec3(options.sideScale, 1, 1));
  PathFollower& follower = target.AddComponent<PathFollower>(firstRoad.Path.Get());
  follower.Refresh();
  SceneObject& targetPoint = target.CreateChild("TargetPoint");
  SceneObject& roadProbe = targetPoint.CreateChild("RoadProbe");
  roadProbe.SetLocalPosition(Vec3(0, 2, 0));
  PlayerTargetBehaviour& steering = target.AddComponent<PlayerTargetBehaviour>();
  steering._splineController = &follower;
  steering._targetPoint = &targetPoint;
  steering._raycastPointCenter = &roadProbe;

  SceneObject& bride = kit::NewObject(engine, parent, "Bride");
  bride.SetPositionAndRotation(targetPoint.Position(), targetPoint.Rotation());
  RigidBody& ownBody = bride.AddComponent<RigidBody>();
  ownBody.SetKinematic(true);
  // Her outline stands a little over the road: the ground probe keeps her on it, and an
  // outline touching the road's triangles would be tested against each of them every step.
  CapsuleShape& ownShape = bride.AddComponent<CapsuleShape>(0.3f, 1.7f);
  ownShape.SetCenter(Vec3(0, 0.95f, 0));

  // She falls as one: the whole figure, veil and all, is the ragdoll's single body.
  RagdollBehaviour& ragdoll = bride.AddComponent<RagdollBehaviour>();
  ragdoll._force = 0.6f;
  ragdoll._upwardsModifier = 0.5f;
  ragdoll._forceAtDirection = 1.2f;
  SceneObject& torso = bride.CreateChild("Body");
  torso.SetLocalPosition(Vec3(0, kHip, 0));
  // A ball gown: a bell over a hem that reaches the road, a fitted bodice, puffed sleeves.
  kit::AddShape(torso, "Skirt", PrimitiveType::Sphere, kDress, Vec3(0, -0.12f, 0), Vec3(0.7f, 0.8f, 0.7f));
  kit::AddShape(torso, "Skirt", PrimitiveType::Cylinder, kDress, Vec3(0, -0.4f, 0), Vec3(0.72f, 0.1f, 0.72f));
  kit::AddShape(torso, "Torso", PrimitiveType::Capsule, kDress, Vec3(0, 0.32f, 0), Vec3(0.3f, 0.2f, 0.22f));
  for (float side : {-1.0f, 1.0f})
    kit::AddShape(torso, "Torso", PrimitiveType::Sphere, kDress, Vec3(0.15f * side, 0.46f, 0), Vec3(0.14f));
  // Her head on top of the bodice: a face that looks ahead, her hair under the veil.
  kit::AddHead(torso, Vec3(0, 0.7f, 0), kit::Face{kSkin, kEyes, kLips, kHair});
  RigidBody& torsoBody = torso.AddComponent<RigidBody>();
  torsoBody.SetKinematic(true);
  torsoBody.SetMass(1);
  BoxShape& torsoShape = torso.AddComponent<BoxShape>(Vec3(0.6f, 1.3f, 0.6f));
  torsoShape.SetCenter(Vec3(0, 0.1f, 0));
  torsoShape.SetEnabled(false);
  ragdoll._partBodies.emplace_back(&torsoBody);
  ragdoll._partShapes.emplace_back(&torsoShape);

  CharacterPoser& poser = bride.AddComponent<CharacterPoser>();
  poser.body = &torso;
  poser.leftArm = &AddLimb(torso, "LeftArm", "Arm", Vec3(-0.17f, 0.46f, 0), 0.4f, 0.08f, kSkin);
  poser.rightArm = &AddLimb(torso, "RightArm", "Arm", Vec3(0.17f, 0.46f, 0), 0.4f, 0.08f, kSkin);
  kit::AddShape(*poser.rightArm, "Bouquet", PrimitiveType::Sphere, kBouquet, Vec3(0, -0.44f, 0.04f), Vec3(0.15f));
  // Under the gown; they move her when the gown lets them be seen (the flight).
  poser.leftLeg = &AddLimb(torso, "LeftLeg", "Leg", Vec3(-0.09f, 0, 0), 0.5f, 0.09f, kSkin);
  poser.rightLeg = &AddLimb(torso, "RightLeg", "Leg", Vec3(0.09f, 0, 0), 0.5f, 0.09f, kSkin);

  Animator& animator = bride.AddComponent<Animator>();
  for (const char* state : {"Run", "Fly", "Win"}) animator.AddName(state);
  poser.animator = &animator;

  // The veil: a head at the back of her hair and a chain of segments trailing behind.
  SceneObject& veilObject = torso.CreateChild("Veil");
  veilObject.SetLocalPosition(Vec3(0, -kHip, 0));
  veilObject.AddComponent<VeilTrail>();
  CuttingController& veil = veilObject.AddComponent<CuttingController>();
  // One kinematic body for the whole train: obstacles report to the segment they touch
  // (and to the veil), not to the bride, and the segments, parts of one body, are never
  // tested against each other.
  veilObject.AddComponent<RigidBody>().SetKinematic(true);
  const int count = options.veilSegments > 0 ? options.veilSegments : 1;
  SceneObject& head = veilObject.CreateChild("VeilHead");
  const Vec3 headAt(0, 1.2f, -0.15f);
  head.SetLocalPosition(headAt);
  CutPart& headPart = head.AddComponent<CutPart>();
  // The veil itself: a narrow fall of tulle from under her bun down her back to where the
  // train begins, narrower than her shoulders so her arms and gown show beside it.
  AddCloth(head, SegmentPosition(0, count) - headAt, 0.26f, true, &headPart._body, 0.95f);  // ends under the train
  headPart._bone = &head;
  veil._head = &headPart;
  for (int k = 0; k < count; ++k) {
    SceneObject& segment = veilObject.CreateChild("Segment_" + std::to_string(k));
    segment.SetLocalPosition(SegmentPosition(k, count));
    CutPart& part = segment.AddComponent<CutPart>();
    part._bone = &AddTrainCloth(segment, k, count, true, &part._body);
    // The box stands on the cloth rather than around it: the train lies a hand's breadth
    // over the road, and a box reaching into the road's triangles would cost the physics
    // step a penetration test against each of them every step, for contacts nobody
    // listens to.
    BoxShape& shape = segment.AddComponent<BoxShape>(Vec3(0.7f, 0.3f, 0.32f));
    shape.SetCenter(Vec3(0, 0.15f, -0.16f));
    shape.SetTrigger(true);
    veil.parts.emplace_back(&part);
  }
  veil._pieceTemplate = MakePieceTemplate(count);
  veil._cuttedPartParent = cutPiecesParent;

  PlayerBehaviour& player = bride.AddComponent<PlayerBehaviour>();
  player._levelBehaviour = &level;
  player._cuttingController = &veil;
  player._animator = &animator;
  player._playerTargetBehaviour = &steering;
  player._camerasBehaviour = &cameras;
  player._ragdoll = &ragdoll;

  if (VirtualCamera* gameCamera = cameras.GameCamera()) {
    gameCamera->SetFollow(&bride);
    gameCamera->SetLookAt(&bride);
  }

  rig.bride = &bride;
  rig.target = &target;
  rig.player = &player;
  rig.steering = &steering;
  rig.follower = &follower;
  rig.veil = &veil;
  rig.ragdoll = &ragdoll;
  rig.animator = &animator;
  return rig;
}

}  // namespace lv

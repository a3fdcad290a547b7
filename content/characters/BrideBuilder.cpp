#include "content/characters/BrideBuilder.h"

#include <string>

#include "content/characters/CharacterKit.h"
#include "content/characters/CharacterPoser.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lv {

namespace {

constexpr Color kDress{0.97f, 0.96f, 0.93f};
constexpr Color kSkin{0.96f, 0.8f, 0.69f};
constexpr Color kHair{0.36f, 0.22f, 0.12f};
constexpr Color kVeil{1.0f, 1.0f, 1.0f, 0.85f};

// Where segment k of the veil hangs, in the veil's space: trailing back and down from the
// back of her head to just above the road.
Vec3 SegmentPosition(int k, int count) {
  const float drop = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
  return Vec3(0, 1.3f - 0.95f * drop * static_cast<float>(k), -0.25f - 0.32f * static_cast<float>(k));
}

// The bone of a segment points its local +y backwards and down the veil's slope, so the
// grow-in scale from y = 0 unrolls the cloth behind her and the segments join up.
SceneObject& AddCloth(SceneObject& segment, bool skinned, Ref<SkinnedMeshRenderer>* renderer) {
  SceneObject& bone = segment.CreateChild("Bone");
  bone.SetLocalEulerAngles(Vec3(-105, 0, 0));
  SceneObject& cloth = bone.CreateChild("Cloth");
  cloth.SetLocalPosition(Vec3(0, 0.16f, 0));
  cloth.SetLocalScale(Vec3(0.7f, 0.34f, 0.02f));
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

// A limb on a pivot (shoulder or hip) that rides along kinematic until the ragdoll wakes.
SceneObject& AddLimb(SceneObject& bride, RagdollBehaviour& ragdoll, std::string name, const Vec3& pivot, float length,
                     float thickness, const Color& color) {
  SceneObject& limb = bride.CreateChild(std::move(name));
  limb.SetLocalPosition(pivot);
  kit::AddShape(limb, "Mesh", PrimitiveType::Capsule, color, Vec3(0, -length * 0.5f, 0),
                Vec3(thickness, length * 0.5f, thickness));
  RigidBody& body = limb.AddComponent<RigidBody>();
  body.SetKinematic(true);
  body.SetMass(0.2f);
  BoxShape& shape = limb.AddComponent<BoxShape>(Vec3(thickness, length, thickness));
  shape.SetCenter(Vec3(0, -length * 0.5f, 0));
  shape.SetEnabled(false);
  ragdoll._partBodies.emplace_back(&body);
  ragdoll._partShapes.emplace_back(&shape);
  return limb;
}

TemplateRef MakePieceTemplate(int count) {
  return MakeTemplate("VeilPiece", [count](SceneObject& root) {
    CuttedPieceBehaviour& piece = root.AddComponent<CuttedPieceBehaviour>();
    for (int k = 0; k < count; ++k) {
      SceneObject& part = root.CreateChild("Part_" + std::to_string(k));
      part.SetLocalPosition(SegmentPosition(k, count));
      AddCloth(part, false, nullptr);
      part.SetActive(false);
      piece._parts.emplace_back(&part);
    }
    RigidBody& body = root.AddComponent<RigidBody>();
    body.SetMass(0.2f);
    body.SetDrag(1);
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
  CapsuleShape& ownShape = bride.AddComponent<CapsuleShape>(0.3f, 1.7f);
  ownShape.SetCenter(Vec3(0, 0.85f, 0));

  RagdollBehaviour& ragdoll = bride.AddComponent<RagdollBehaviour>();
  SceneObject& torso = bride.CreateChild("Body");
  kit::AddShape(torso, "Skirt", PrimitiveType::Cylinder, kDress, Vec3(0, 0.45f, 0), Vec3(0.75f, 0.45f, 0.75f));
  kit::AddShape(torso, "Torso", PrimitiveType::Capsule, kDress, Vec3(0, 1.1f, 0), Vec3(0.42f, 0.3f, 0.3f));
  kit::AddShape(torso, "Head", PrimitiveType::Sphere, kSkin, Vec3(0, 1.55f, 0), Vec3(0.3f));
  kit::AddShape(torso, "Hair", PrimitiveType::Sphere, kHair, Vec3(0, 1.6f, -0.05f), Vec3(0.31f, 0.25f, 0.3f));
  RigidBody& torsoBody = torso.AddComponent<RigidBody>();
  torsoBody.SetKinematic(true);
  torsoBody.SetMass(0.6f);
  BoxShape& torsoShape = torso.AddComponent<BoxShape>(Vec3(0.5f, 1.2f, 0.4f));
  torsoShape.SetCenter(Vec3(0, 1.0f, 0));
  torsoShape.SetEnabled(false);
  ragdoll._partBodies.emplace_back(&torsoBody);
  ragdoll._partShapes.emplace_back(&torsoShape);

  CharacterPoser& poser = bride.AddComponent<CharacterPoser>();
  poser.body = &torso;
  poser.leftArm = &AddLimb(bride, ragdoll, "LeftArm", Vec3(-0.26f, 1.3f, 0), 0.55f, 0.11f, kSkin);
  poser.rightArm = &AddLimb(bride, ragdoll, "RightArm", Vec3(0.26f, 1.3f, 0), 0.55f, 0.11f, kSkin);
  poser.leftLeg = &AddLimb(bride, ragdoll, "LeftLeg", Vec3(-0.12f, 0.7f, 0), 0.7f, 0.13f, kSkin);
  poser.rightLeg = &AddLimb(bride, ragdoll, "RightLeg", Vec3(0.12f, 0.7f, 0), 0.7f, 0.13f, kSkin);

  Animator& animator = bride.AddComponent<Animator>();
  for (const char* state : {"Run", "Fly", "Win"}) animator.AddName(state);
  poser.animator = &animator;

  // The veil: a head at the back of her hair and a chain of segments trailing behind.
  SceneObject& veilObject = bride.CreateChild("Veil");
  CuttingController& veil = veilObject.AddComponent<CuttingController>();
  SceneObject& head = veilObject.CreateChild("VeilHead");
  head.SetLocalPosition(Vec3(0, 1.62f, -0.15f));
  head.SetLocalScale(Vec3(0.6f, 1, 1));  // narrower than the trailing veil: it sits on her hair
  CutPart& headPart = head.AddComponent<CutPart>();
  AddCloth(head, true, &headPart._body);
  headPart._bone = &head;
  veil._head = &headPart;
  const int count = options.veilSegments > 0 ? options.veilSegments : 1;
  for (int k = 0; k < count; ++k) {
    SceneObject& segment = veilObject.CreateChild("Segment_" + std::to_string(k));
    segment.SetLocalPosition(SegmentPosition(k, count));
    CutPart& part = segment.AddComponent<CutPart>();
    part._bone = &AddCloth(segment, true, &part._body);
    // Its own kinematic body: obstacles report to the segment, not to the bride.
    RigidBody& body = segment.AddComponent<RigidBody>();
    body.SetKinematic(true);
    BoxShape& shape = segment.AddComponent<BoxShape>(Vec3(0.7f, 0.3f, 0.32f));
    shape.SetCenter(Vec3(0, 0, -0.16f));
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

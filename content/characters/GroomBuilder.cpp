/*
 * Builds the groom from primitive shapes and connects him to a CharacterPoser and an Animator. The
 * poser is given the pivots at hips, shoulders and neck rather than the meshes, so each part turns
 * about its joint. The returned animator is the handle on the figure: the state it is in decides
 * the pose.
 */
#include "content/characters/GroomBuilder.h"

#include "content/characters/CharacterKit.h"
#include "content/characters/CharacterPoser.h"

namespace lv {

namespace {

constexpr Color kSuit{0.12f, 0.13f, 0.18f};
constexpr Color kShirt{0.95f, 0.95f, 0.95f};
constexpr Color kSkin{0.87f, 0.68f, 0.55f};
constexpr Color kHair{0.2f, 0.13f, 0.08f};
constexpr Color kEyes{0.1f, 0.07f, 0.07f};
constexpr Color kMouth{0.62f, 0.28f, 0.26f};
constexpr Color kFlower{1.0f, 0.55f, 0.7f};

// The legs are 0.85 long as well, so they end at the root's own height; change the two together.
constexpr float kHip = 0.85f;
constexpr float kScale = 0.85f;

// A limb hanging from its pivot (shoulder or hip), ending in a hand or a shoe.
SceneObject& Limb(SceneObject& parent, const char* name, const Vec3& pivot, float length, float thickness,
                  PrimitiveType endType, const char* endName, const Color& endColor, const Vec3& endScale) {
  SceneObject& limb = parent.CreateChild(name);
  limb.SetLocalPosition(pivot);
  // Centred half way down, the mesh reaches from the pivot to the limb's end, which relies on a
  // capsule 2 units tall at scale 1.
  kit::AddShape(limb, "Mesh", PrimitiveType::Capsule, kSuit, Vec3(0, -length * 0.5f, 0),
                Vec3(thickness, length * 0.5f, thickness));
  // A box is a shoe, pushed 0.06 forward so that the toes stick out in front of the leg.
  kit::AddShape(limb, endName, endType, endColor, Vec3(0, -length, endType == PrimitiveType::Box ? 0.06f : 0), endScale);
  return limb;
}

}  // namespace

Animator& BuildGroom(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation) {
  Engine::ConstructionScope scope(engine);
  SceneObject& groom = kit::NewObject(engine, parent, "Groom");
  groom.SetPositionAndRotation(position, rotation);
  groom.SetLocalScale(Vec3(kScale));  // a head taller than the bride

  // The upper body pivots at the hips, so a slump leans it over his standing legs; the
  // arms hang from it and go wherever it goes.
  SceneObject& body = groom.CreateChild("Body");
  body.SetLocalPosition(Vec3(0, kHip, 0));
  kit::AddShape(body, "Torso", PrimitiveType::Capsule, kSuit, Vec3(0, 0.35f, 0), Vec3(0.46f, 0.33f, 0.3f));
  kit::AddShape(body, "Shirt", PrimitiveType::Box, kShirt, Vec3(0, 0.47f, 0.135f), Vec3(0.15f, 0.3f, 0.04f));
  kit::AddShape(body, "BowTie", PrimitiveType::Box, kSuit, Vec3(0, 0.6f, 0.16f), Vec3(0.13f, 0.05f, 0.03f));
  kit::AddShape(body, "Buttonhole", PrimitiveType::Sphere, kFlower, Vec3(-0.13f, 0.52f, 0.14f), Vec3(0.07f));
  // The colours are filled in by position: skin, eyes, mouth, hair.
  kit::Face face{kSkin, kEyes, kMouth, kHair};
  face.hairAt = Vec3(0, 0.075f, -0.02f);  // short and neat
  face.hairSize = Vec3(0.315f, 0.2f, 0.31f);
  SceneObject& head = kit::AddHead(body, Vec3(0, 0.86f, 0), face);

  // The poser records rest positions on its first frame, so the pivots have to be placed and
  // assigned by then. A body or leg moved later is put back.
  CharacterPoser& poser = groom.AddComponent<CharacterPoser>();
  poser.body = &body;
  poser.head = &head;
  poser.leftArm = &Limb(body, "LeftArm", Vec3(-0.28f, 0.6f, 0), 0.58f, 0.13f, PrimitiveType::Sphere, "Hand", kSkin, Vec3(0.11f));
  poser.rightArm = &Limb(body, "RightArm", Vec3(0.28f, 0.6f, 0), 0.58f, 0.13f, PrimitiveType::Sphere, "Hand", kSkin, Vec3(0.11f));
  // The legs belong to the root, so the poser adds the body's upward lift to them itself.
  poser.leftLeg = &Limb(groom, "LeftLeg", Vec3(-0.12f, kHip, 0), 0.85f, 0.16f, PrimitiveType::Box, "Shoe", kSuit,
                        Vec3(0.15f, 0.08f, 0.28f));
  poser.rightLeg = &Limb(groom, "RightLeg", Vec3(0.12f, kHip, 0), 0.85f, 0.16f, PrimitiveType::Box, "Shoe", kSuit,
                         Vec3(0.15f, 0.08f, 0.28f));

  Animator& animator = groom.AddComponent<Animator>();
  // These have to match the names CharacterPoser hashes; under any other name he would stand at
  // rest.
  for (const char* state : {"Happy", "Sad"}) animator.AddName(state);
  poser.animator = &animator;
  return animator;
}

}  // namespace lv

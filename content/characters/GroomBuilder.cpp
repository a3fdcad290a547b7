#include "content/characters/GroomBuilder.h"

#include "content/characters/CharacterKit.h"
#include "content/characters/CharacterPoser.h"

namespace lv {

namespace {

constexpr Color kSuit{0.12f, 0.13f, 0.18f};
constexpr Color kShirt{0.95f, 0.95f, 0.95f};
constexpr Color kSkin{0.87f, 0.68f, 0.55f};

SceneObject& Limb(SceneObject& groom, const char* name, const Vec3& pivot, float length, float thickness) {
  SceneObject& limb = groom.CreateChild(name);
  limb.SetLocalPosition(pivot);
  kit::AddShape(limb, "Mesh", PrimitiveType::Capsule, kSuit, Vec3(0, -length * 0.5f, 0),
                Vec3(thickness, length * 0.5f, thickness));
  return limb;
}

}  // namespace

Animator& BuildGroom(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation) {
  Engine::ConstructionScope scope(engine);
  SceneObject& groom = kit::NewObject(engine, parent, "Groom");
  groom.SetPositionAndRotation(position, rotation);
  SceneObject& body = groom.CreateChild("Body");
  kit::AddShape(body, "Torso", PrimitiveType::Capsule, kSuit, Vec3(0, 1.15f, 0), Vec3(0.48f, 0.38f, 0.32f));
  kit::AddShape(body, "Shirt", PrimitiveType::Box, kShirt, Vec3(0, 1.3f, 0.14f), Vec3(0.16f, 0.3f, 0.05f));
  kit::AddShape(body, "Head", PrimitiveType::Sphere, kSkin, Vec3(0, 1.7f, 0), Vec3(0.3f));
  kit::AddShape(body, "Hair", PrimitiveType::Sphere, kSuit, Vec3(0, 1.78f, -0.03f), Vec3(0.31f, 0.18f, 0.3f));

  CharacterPoser& poser = groom.AddComponent<CharacterPoser>();
  poser.body = &body;
  poser.leftArm = &Limb(groom, "LeftArm", Vec3(-0.3f, 1.45f, 0), 0.6f, 0.12f);
  poser.rightArm = &Limb(groom, "RightArm", Vec3(0.3f, 1.45f, 0), 0.6f, 0.12f);
  poser.leftLeg = &Limb(groom, "LeftLeg", Vec3(-0.13f, 0.8f, 0), 0.8f, 0.15f);
  poser.rightLeg = &Limb(groom, "RightLeg", Vec3(0.13f, 0.8f, 0), 0.8f, 0.15f);

  Animator& animator = groom.AddComponent<Animator>();
  for (const char* state : {"Happy", "Sad"}) animator.AddName(state);
  poser.animator = &animator;
  return animator;
}

}  // namespace lv

/*
 * Makes scene objects and fits them with flat-coloured primitive meshes. Each shape is a child
 * object with its own position and scale, while its mesh comes from one shared table. A head is a
 * pivot with such shapes under it, so turning the pivot carries the whole face along.
 */
#include "content/characters/CharacterKit.h"

#include <array>

namespace lv::kit {

SceneObject& NewObject(Engine& engine, SceneObject* parent, std::string name) {
  return parent ? parent->CreateChild(std::move(name)) : engine.CreateObject(std::move(name));
}

const MeshRef& SharedMesh(PrimitiveType type) {
  // Built on the first call and kept from then on. The enum value is the index, so the order here
  // has to follow the enum's.
  static const std::array<MeshRef, 5> meshes = {Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Sphere),
                                                Mesh::Primitive(PrimitiveType::Capsule),
                                                Mesh::Primitive(PrimitiveType::Cylinder),
                                                Mesh::Primitive(PrimitiveType::Plane)};
  const int index = static_cast<int>(type);
  // A value of 5 or more draws as a box.
  return meshes[index < 5 ? index : 0];
}

MeshRenderer& AddShape(SceneObject& parent, std::string name, PrimitiveType type, const Color& color,
                       const Vec3& localPosition, const Vec3& localScale) {
  SceneObject& object = parent.CreateChild(std::move(name));
  object.SetLocalPosition(localPosition);
  object.SetLocalScale(localScale);
  return object.AddComponent<MeshRenderer>(SharedMesh(type), MakeMaterial(Material::kStandardShader, color));
}

SceneObject& AddHead(SceneObject& parent, const Vec3& at, const Face& face) {
  SceneObject& head = parent.CreateChild("HeadPivot");
  head.SetLocalPosition(at);
  AddShape(head, "Head", PrimitiveType::Sphere, face.skin, Vec3(0), Vec3(0.3f));
  // The head's surface is 0.15 from the pivot, so the default front of 0.135 leaves the eyes half
  // sunk in it.
  for (float side : {-1.0f, 1.0f})
    AddShape(head, side < 0 ? "LeftEye" : "RightEye", PrimitiveType::Sphere, face.eyes,
             Vec3(face.eyeApart * side, 0.02f, face.front), Vec3(0.048f, 0.058f, 0.04f));
  AddShape(head, "Mouth", PrimitiveType::Box, face.mouth, Vec3(0, -0.07f, face.front + 0.01f), Vec3(0.075f, 0.022f, 0.02f));
  AddShape(head, "Hair", PrimitiveType::Sphere, face.hair, face.hairAt, face.hairSize);
  return head;
}

}  // namespace lv::kit

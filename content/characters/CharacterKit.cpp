#include "content/characters/CharacterKit.h"

#include <array>

namespace lv::kit {

SceneObject& NewObject(Engine& engine, SceneObject* parent, std::string name) {
  return parent ? parent->CreateChild(std::move(name)) : engine.CreateObject(std::move(name));
}

const MeshRef& SharedMesh(PrimitiveType type) {
  static const std::array<MeshRef, 5> meshes = {Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Sphere),
                                                Mesh::Primitive(PrimitiveType::Capsule),
                                                Mesh::Primitive(PrimitiveType::Cylinder),
                                                Mesh::Primitive(PrimitiveType::Plane)};
  const int index = static_cast<int>(type);
  return meshes[index < 5 ? index : 0];
}

MeshRenderer& AddShape(SceneObject& parent, std::string name, PrimitiveType type, const Color& color,
                       const Vec3& localPosition, const Vec3& localScale) {
  SceneObject& object = parent.CreateChild(std::move(name));
  object.SetLocalPosition(localPosition);
  object.SetLocalScale(localScale);
  return object.AddComponent<MeshRenderer>(SharedMesh(type), MakeMaterial(Material::kStandardShader, color));
}

}  // namespace lv::kit

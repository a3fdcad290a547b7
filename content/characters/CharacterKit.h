#pragma once
// CharacterKit: the small toolbox the scene builders share: new objects under a parent,
// primitive meshes drawn in a flat colour, and the layer and tags the builders use.

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace lv::kit {

/// The physics layer of every road surface and ramp (the tuning's GroundLayer mask holds it).
constexpr int kGroundLayer = 8;

/// A new object under `parent`, or a root of the active scene when `parent` is null.
SceneObject& NewObject(Engine& engine, SceneObject* parent, std::string name);
/// A child at a local position (and scale) that draws `type` in `color`.
MeshRenderer& AddShape(SceneObject& parent, std::string name, PrimitiveType type, const Color& color,
                       const Vec3& localPosition, const Vec3& localScale = Vec3(1));
/// What a primitive character's head is made of: its skin, eyes, mouth and hair.
struct Face {
  Color skin, eyes, mouth, hair;
  float eyeApart = 0.06f;  ///< each eye this far from the middle
  float front = 0.135f;    ///< where the face stands ahead of the head's centre
  Vec3 hairAt{0, 0.03f, -0.04f};
  Vec3 hairSize{0.31f, 0.25f, 0.3f};
};
/// A head 0.3 across under `parent`, at `at`: the pivot it nods about.
SceneObject& AddHead(SceneObject& parent, const Vec3& at, const Face& face);
/// The primitive mesh of `type`, shared by every builder.
const MeshRef& SharedMesh(PrimitiveType type);

}  // namespace lv::kit

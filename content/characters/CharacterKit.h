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
/// The primitive mesh of `type`, shared by every builder.
const MeshRef& SharedMesh(PrimitiveType type);

}  // namespace lv::kit

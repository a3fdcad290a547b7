#pragma once
// SkinSetterModuleMeshRenderer and SkinSetterModuleSkinnedMeshRenderer: modules that name
// a colour tag for a mesh or skinned mesh renderer but write nothing themselves; the
// setter never adds them on its own (the renderer module colours meshes).

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skins/SkinSetterModuleColorTags.h"

namespace lv {

class SkinSetterModuleMeshRenderer : public SkinSetterModuleColorTag<MeshRenderer> {};

class SkinSetterModuleSkinnedMeshRenderer : public SkinSetterModuleColorTag<SkinnedMeshRenderer> {};

}  // namespace lv

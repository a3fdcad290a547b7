#pragma once
// SkinSetterModuleMeshRenderer and SkinSetterModuleSkinnedMeshRenderer: modules that name
// a colour tag for a mesh or skinned mesh renderer but write nothing themselves; the
// setter never adds them on its own (the renderer module colours meshes).

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleMeshRenderer : public SkinSetterModule<MeshRenderer> {
 public:
  const SkinTag& ColorType() const { return colorType; }

  SkinTag colorType = SkinTag::NotSetColor;  ///< authored
};

class SkinSetterModuleSkinnedMeshRenderer : public SkinSetterModule<SkinnedMeshRenderer> {
 public:
  const SkinTag& ColorType() const { return colorType; }

  SkinTag colorType = SkinTag::NotSetColor;  ///< authored
};

}  // namespace lv

/*
 * Lists a renderer with the engine's registry while it is enabled, and swaps its shared materials
 * for private copies when a caller first asks for its own. Setting shared materials clears the
 * instanced mark, so the next such request copies again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

namespace lv {

Renderer::Renderer(MaterialRef material) { SetSharedMaterial(std::move(material)); }

Renderer::~Renderer() {
  // A registry destroyed first has already nulled this pointer in the renderers it still listed.
  if (registry_) registry_->Remove(*this);
}

void Renderer::OnEnabled() { GetEngine().Service<RenderRegistry>().Add(*this); }

void Renderer::OnDisabled() {
  if (registry_) registry_->Remove(*this);
}

const MaterialRef& Renderer::SharedMaterial() const {
  static const MaterialRef none;
  return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(MaterialRef material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
  instanced_ = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
  materials_ = std::move(materials);
  instanced_ = false;
}

void Renderer::MakeInstances() {
  if (instanced_) return;
  // An empty list gets one null slot, which the loop fills from DefaultShader(), so GetMaterial
  // has a front to return.
  if (materials_.empty()) materials_.push_back(nullptr);
  for (MaterialRef& m : materials_) {
    m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>(DefaultShader());
    m->SetName(m->Name() + " (Instance)");
  }
  instanced_ = true;
}

Material& Renderer::GetMaterial() {
  MakeInstances();
  return *materials_.front();
}

std::vector<MaterialRef>& Renderer::GetMaterials() {
  MakeInstances();
  return materials_;
}

void Renderer::BoundsChanged() {
  if (registry_) registry_->BoundsChanged(*this);
}

Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds();
  return BoundsInWorldSpace() ? local : local.Transformed(Owner().LocalToWorld());
}

}  // namespace lv

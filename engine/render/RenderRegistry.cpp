#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace lv {

namespace {

// Joining twice or leaving when not listed changes nothing; the order of the rest is kept
// (the first light wins, and drawing order follows the list where nothing else decides).
template <class T>
void Join(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// By address, so that it also works while a renderer is being destroyed.
template <class T, class U>
void Leave(std::vector<T*>& list, const U* item) {
  std::erase_if(list, [item](const T* entry) { return static_cast<const U*>(entry) == item; });
}

}  // namespace

RenderRegistry::~RenderRegistry() {
  // Whatever is still listed outlives the registry: it must not come back to it.
  for (Light* light : lights_) light->registry_ = nullptr;
  const auto forget = [](auto& list) {
    for (Renderer* r : list) r->registry_ = nullptr;
  };
  forget(meshes_);
  forget(skinned_);
  forget(sprites_);
  forget(trails_);
  forget(particles_);
}

void RenderRegistry::Add(Light& light) {
  Join(lights_, &light);
  light.registry_ = this;
}

void RenderRegistry::Remove(Light& light) {
  Leave(lights_, &light);
  light.registry_ = nullptr;
}

void RenderRegistry::Add(Renderer& renderer) {
  const auto file = [this](Renderer& r, CullingGrid::Kind kind) {
    if (filing_) grid_.Add(r, kind);
  };
  if (auto* r = dynamic_cast<MeshRenderer*>(&renderer)) {
    Join(meshes_, r);
    file(renderer, CullingGrid::Kind::Mesh);
  } else if (auto* r = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
    Join(skinned_, r);
    file(renderer, CullingGrid::Kind::SkinnedMesh);
  } else if (auto* r = dynamic_cast<SpriteRenderer*>(&renderer)) {
    Join(sprites_, r);
  } else if (auto* r = dynamic_cast<TrailRenderer*>(&renderer)) {
    Join(trails_, r);
  } else if (auto* r = dynamic_cast<ParticleSystem*>(&renderer)) {
    Join(particles_, r);
    file(renderer, CullingGrid::Kind::Particles);
  } else {
    return;
  }
  renderer.registry_ = this;
}

CullingGrid& RenderRegistry::Grid() {
  if (!filing_) {
    // In the order they were enabled: the grid tells drawing order by when each joined.
    filing_ = true;
    for (MeshRenderer* r : meshes_) grid_.Add(*r, CullingGrid::Kind::Mesh);
    for (SkinnedMeshRenderer* r : skinned_) grid_.Add(*r, CullingGrid::Kind::SkinnedMesh);
    for (ParticleSystem* r : particles_) grid_.Add(*r, CullingGrid::Kind::Particles);
  }
  return grid_;
}

void RenderRegistry::Remove(Renderer& renderer) {
  const Renderer* r = &renderer;
  Leave(meshes_, r);
  Leave(skinned_, r);
  Leave(sprites_, r);
  Leave(trails_, r);
  Leave(particles_, r);
  grid_.Remove(renderer);
  renderer.registry_ = nullptr;
}

}  // namespace lv

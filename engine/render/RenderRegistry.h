#pragma once
// RenderRegistry: the enabled lights and renderers of an engine, by kind, in the order they
// were enabled (an engine service, `engine.Service<RenderRegistry>()`). Components join it
// when they are enabled and leave it when they are disabled or destroyed, so that drawing
// a frame never searches the scene for them. The meshes, skinned meshes and particle
// systems are also filed by where they are (Grid()), so that a frame visits only those
// near the camera's view; the filing starts with the first call of Grid(), so an engine
// that never draws (a headless run) does not keep it.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CullingGrid.h"

namespace lv {

class Light;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TrailRenderer;

class RenderRegistry : public EngineService {
 public:
  explicit RenderRegistry(Engine&) {}
  ~RenderRegistry() override;

  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
  const std::vector<SkinnedMeshRenderer*>& SkinnedMeshes() const { return skinned_; }
  const std::vector<SpriteRenderer*>& Sprites() const { return sprites_; }
  const std::vector<TrailRenderer*>& Trails() const { return trails_; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
  CullingGrid& Grid();

  void Add(Light& light);
  void Remove(Light& light);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  /// A listed renderer's box changed without a move (see Renderer::BoundsChanged).
  void BoundsChanged(const Renderer& renderer) {
    if (filing_) grid_.Refresh(renderer);
  }

 private:
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<SkinnedMeshRenderer*> skinned_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleSystem*> particles_;
  CullingGrid grid_;
  bool filing_ = false;  // the grid is kept
};

}  // namespace lv

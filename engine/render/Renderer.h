#pragma once
// Renderer: the base of every component that draws (meshes, skinned meshes, sprites,
// trails, particles). It holds the shared materials and hands out a per-renderer
// material instance on first write, so objects that share a material stay independent.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace lv {

class RenderRegistry;

class Renderer : public Component {
 public:
  Renderer() = default;
  explicit Renderer(MaterialRef material);
  ~Renderer() override;

  /// Joins and leaves the engine's RenderRegistry; kinds that override these call them.
  void OnEnabled() override;
  void OnDisabled() override;

  // ---- shared materials (what the asset says; writes reach every user) -----------------
  const MaterialRef& SharedMaterial() const;
  void SetSharedMaterial(MaterialRef material);
  const std::vector<MaterialRef>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialRef> materials);

  // ---- this renderer's own material ----------------------------------------------------
  /// The first material as this renderer's private copy, made on first call (from the
  /// shared material, or a new "Standard" one when there is none).
  Material& GetMaterial();
  /// Every slot as a private copy.
  std::vector<MaterialRef>& GetMaterials();
  bool HasMaterialInstance() const { return instanced_; }

  /// The box that the renderer covers in world space.
  Bounds WorldBounds() const;
  /// The box in the renderer's own space; empty unless a kind of renderer knows better.
  virtual Bounds LocalBounds() const { return Bounds(); }
  /// Whether the bounds are already in world space (trails and world-space particles).
  virtual bool BoundsInWorldSpace() const { return false; }
  /// Tells the renderer's culling index that the box changed without a move of its object
  /// (another mesh, other authored bounds, other emission settings).
  void BoundsChanged();
  /// Whether a rendering camera sees this renderer: enabled, on an active object, and its
  /// world bounds inside the view of an enabled camera.
  bool IsVisible() const {
    return IsActiveAndEnabled() && Camera::VisibleToAnyCamera(GetEngine(), WorldBounds());
  }

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool CastShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }

 protected:
  /// The shader a renderer of this kind gets when it has to make a material.
  virtual const char* DefaultShader() const { return Material::kStandardShader; }

 private:
  void MakeInstances();

  friend class RenderRegistry;

  std::vector<MaterialRef> materials_;
  RenderRegistry* registry_ = nullptr;  // while listed there
  bool instanced_ = false;  // materials_ are this renderer's own copies
  int sortingOrder_ = 0;
  bool castShadows_ = true;
};

}  // namespace lv

/*
 * Keeps a material's colours and floats in two flat lists keyed by hashed property names and
 * searched from the front. The setters overwrite an existing entry or append a new one, so an id
 * occurs at most once in each list, and every such write raises the version.
 */
#include "engine/render/Material.h"

#include "engine/core/StableHash.h"

namespace lv {

Material::Material(std::string shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {}

int Material::PropertyToID(std::string_view name) { return StableHash(name); }

// The function-local static hashes the name once, on the first call; later calls return the stored
// id.
int Material::ColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}
int Material::BaseColorId() {
  static const int id = PropertyToID("_BaseColor");
  return id;
}
int Material::EmissionColorId() {
  static const int id = PropertyToID("_EmissionColor");
  return id;
}
int Material::TopColorId() {
  static const int id = PropertyToID("_TopColor");
  return id;
}
int Material::BottomColorId() {
  static const int id = PropertyToID("_BottomColor");
  return id;
}

bool Material::HasColor(int id) const {
  for (const auto& p : colors_)
    if (p.id == id) return true;
  return false;
}

Color Material::GetColor(int id, const Color& fallback) const {
  for (const auto& p : colors_)
    if (p.id == id) return p.value;
  return fallback;
}

void Material::SetColor(int id, const Color& color) {
  // Counts even a write of the same value, so a higher version does not prove a visible
  // difference.
  ++version_;
  for (auto& p : colors_) {
    if (p.id == id) {
      p.value = color;
      return;
    }
  }
  colors_.push_back({id, color});
}

bool Material::HasFloat(int id) const {
  for (const auto& p : floats_)
    if (p.id == id) return true;
  return false;
}

float Material::GetFloat(int id, float fallback) const {
  for (const auto& p : floats_)
    if (p.id == id) return p.value;
  return fallback;
}

void Material::SetFloat(int id, float value) {
  ++version_;
  for (auto& p : floats_) {
    if (p.id == id) {
      p.value = value;
      return;
    }
  }
  floats_.push_back({id, value});
}

// A stored _BaseColor wins even if _Color was written later; with neither set, white comes from
// GetColor's default fallback.
Color Material::MainColor() const {
  if (HasColor(BaseColorId())) return GetColor(BaseColorId());
  return GetColor(ColorId());
}

MaterialRef MakeMaterial(std::string shader, const Color& color) {
  auto material = std::make_shared<Material>(std::move(shader));
  material->SetColor(Material::ColorId(), color);
  return material;
}

}  // namespace lv

#pragma once
// Material: a shader name and its colour and float properties, keyed by a property id.
// Renderers share materials through std::shared_ptr; writing through a renderer's own
// material (Renderer::GetMaterial) first gives that renderer a private copy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

class Material {
 public:
  /// Shader names the renderer knows; any other name draws as "Standard".
  static constexpr const char* kStandardShader = "Standard";
  static constexpr const char* kUnlitShader = "Unlit";
  static constexpr const char* kSpritesDefaultShader = "Sprites/Default";
  static constexpr const char* kSpritesGradientShader = "Sprites/Gradient";
  static constexpr const char* kParticlesShader = "Particles";

  explicit Material(std::string shader = kStandardShader, std::string name = "Material");

  /// The stable id of a property name (the same on every run and platform).
  static int PropertyToID(std::string_view name);
  /// Ids of the properties the engine's shaders read.
  static int ColorId();          ///< "_Color"
  static int BaseColorId();      ///< "_BaseColor"
  static int EmissionColorId();  ///< "_EmissionColor"
  static int TopColorId();       ///< "_TopColor"
  static int BottomColorId();    ///< "_BottomColor"

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  bool HasColor(int id) const;
  /// The colour stored under `id`, or `fallback` when the material has none.
  Color GetColor(int id, const Color& fallback = Color::White()) const;
  void SetColor(int id, const Color& color);
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }

  bool HasFloat(int id) const;
  float GetFloat(int id, float fallback = 0) const;
  void SetFloat(int id, float value);

  /// The main colour: "_BaseColor" when set, else "_Color", else white.
  Color MainColor() const;

  /// Number of writes so far, so a renderer can tell that a material changed.
  uint64_t Version() const { return version_; }

 private:
  template <class V>
  struct Property {
    int id;
    V value;
  };
  // A handful of properties per material: a flat list beats a map for lookups.
  std::vector<Property<Color>> colors_;
  std::vector<Property<float>> floats_;
  std::string shader_;
  std::string name_;
  uint64_t version_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

/// A new shared material with the given shader and main colour.
MaterialRef MakeMaterial(std::string shader = Material::kStandardShader, const Color& color = Color::White());

}  // namespace lv

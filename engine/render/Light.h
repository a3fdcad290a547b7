#pragma once
// Light: a light source on a scene object. Directional lights shine along the object's
// forward axis; point lights from its position up to their range.

#include "engine/core/Component.h"

namespace lv {

enum class LightType { Directional, Point, Spot };

class RenderRegistry;

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType type, const Color& color = Color::White(), float intensity = 1)
      : type_(type), color_(color), intensity_(intensity) {}

  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range < 0 ? 0 : range; }
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  bool IsDirectional() const { return type_ == LightType::Directional; }

  ~Light() override;
  /// Joins and leaves the engine's RenderRegistry.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class RenderRegistry;

  RenderRegistry* registry_ = nullptr;  // while listed there
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
};

}  // namespace lv

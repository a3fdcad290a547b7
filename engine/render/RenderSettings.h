#pragma once
// RenderSettings: the scene-wide look the renderer applies to everything: fog and the
// ambient light. One per engine (engine.Service<RenderSettings>()).

#include "engine/core/Engine.h"

namespace lv {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine&) {}

  bool Fog() const { return fog_; }
  void SetFog(bool on) { fog_ = on; }
  const Color& FogColor() const { return fogColor_; }
  void SetFogColor(const Color& color) { fogColor_ = color; }
  FogMode GetFogMode() const { return fogMode_; }
  void SetFogMode(FogMode mode) { fogMode_ = mode; }
  /// Linear fog: distance from the camera where fog begins and where it is complete.
  float FogStartDistance() const { return fogStart_; }
  float FogEndDistance() const { return fogEnd_; }
  void SetFogDistances(float start, float end) {
    fogStart_ = start < 0 ? 0 : start;
    fogEnd_ = end < fogStart_ ? fogStart_ : end;
  }
  /// Exponential fog density.
  float FogDensity() const { return fogDensity_; }
  void SetFogDensity(float density) { fogDensity_ = density < 0 ? 0 : density; }

  const Color& AmbientColor() const { return ambientColor_; }
  void SetAmbientColor(const Color& color) { ambientColor_ = color; }

  /// How much fog covers a point `distance` away from the camera, 0 (none) to 1.
  float FogFactor(float distance) const;

 private:
  bool fog_ = false;
  Color fogColor_{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode_ = FogMode::Linear;
  float fogStart_ = 20;
  float fogEnd_ = 120;
  float fogDensity_ = 0.01f;
  Color ambientColor_{0.4f, 0.4f, 0.45f, 1};
};

}  // namespace lv

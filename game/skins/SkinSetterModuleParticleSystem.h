/*
 * Carries up to three skin values into one particle system, each under its own tag. A skin
 * announcement and a tag setter both end in SetSkinInternal, which checks the tags one by one. A
 * tag that is not set leaves its part of the system as it was.
 */
#pragma once
// SkinSetterModuleParticleSystem: writes a particle system's start colour and its
// colour-over-lifetime and colour-by-speed gradients; whether those two parts are switched
// on is left alone.

#include "engine/render/ParticleSystem.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleParticleSystem : public SkinSetterModule<ParticleSystem> {
 public:
  SkinTag startColorType = SkinTag::NotSetColor;  ///< authored
  SkinTag gradientColorOverLifetimeType = SkinTag::NotSetGradient;  ///< authored
  SkinTag gradientColorBySpeedType = SkinTag::NotSetGradient;  ///< authored

  const SkinTag& StartColorType() const { return startColorType; }
  // SetTag applies the whole module, so changing this tag also rewrites both gradients if their
  // tags are set.
  void SetStartColorType(const SkinTag& tag) { SetTag(startColorType, tag); }
  const SkinTag& GradientColorOverLifetimeType() const { return gradientColorOverLifetimeType; }
  void SetGradientColorOverLifetimeType(const SkinTag& tag) { SetTag(gradientColorOverLifetimeType, tag); }
  const SkinTag& GradientColorBySpeedType() const { return gradientColorBySpeedType; }
  void SetGradientColorBySpeedType(const SkinTag& tag) { SetTag(gradientColorBySpeedType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    ParticleSystem* particles = Target();
    if (!particles) return;
    if (ValidateSet(startColorType)) particles->SetStartColor(skin.GetColor(startColorType));
    // With just this tag set, the start colour and the by-speed gradient stay untouched.
    if (ValidateSet(gradientColorOverLifetimeType))
      particles->colorOverLifetime.color = *skin.GetGradient(gradientColorOverLifetimeType);
    if (ValidateSet(gradientColorBySpeedType)) particles->colorBySpeed.color = *skin.GetGradient(gradientColorBySpeedType);
  }
};

}  // namespace lv

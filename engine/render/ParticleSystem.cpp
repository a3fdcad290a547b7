#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lv {

void ParticleSystem::Play() {
  BoundsChanged();  // the emission settings now in force decide how far particles reach
  playing_ = true;
  emitting_ = true;
  playTime_ = 0;
  ++playCount_;
  WakeFrameHook();
}

void ParticleSystem::Stop(bool clear) {
  if (emitting_) emissionEnd_ = playTime_;
  emitting_ = false;
  // Without clearing, what was emitted lives out its lifetime.
  if (clear) {
    playing_ = false;
    Clear();
  }
}

void ParticleSystem::OnEnabled() {
  Renderer::OnEnabled();
  if (playOnAwake && !awoken_) Play();
  awoken_ = true;
}

void ParticleSystem::OnFrame() {
  // A level holds a sparkle for every pick-up, nearly all of them waiting: one that has
  // nothing alive is not visited again until it plays.
  if (!playing_) {
    SleepFrameHook();
    return;
  }
  playTime_ += GetEngine().GetTime().DeltaTime();
  if (emitting_ && !looping && playTime_ >= duration) {
    emitting_ = false;
    emissionEnd_ = duration;
  }
  // The last particles die one lifetime after the emission ends.
  if (!emitting_ && playTime_ >= emissionEnd_ + startLifetime) playing_ = false;
}

Bounds ParticleSystem::LocalBounds() const {
  // How far a particle can get: its speed for its lifetime, plus the emitter's radius.
  const float reach = shapeRadius + std::max(startSpeed, 0.0f) * std::max(startLifetime, 0.0f) + startSize;
  return Bounds(Vec3(0), Vec3(reach * 2));
}

}  // namespace lv

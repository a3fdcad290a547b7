#pragma once
// AnimatorRegistry: the enabled animators of an engine, in the order they were enabled (an
// engine service). Animators join it when enabled and leave it when disabled or destroyed,
// so that whoever needs the animated characters each frame (the renderer's blob shadows)
// never searches the scene for them.

#include <vector>

#include "engine/core/Engine.h"

namespace lv {

class Animator;

class AnimatorRegistry : public EngineService {
 public:
  explicit AnimatorRegistry(Engine&) {}
  ~AnimatorRegistry() override;

  const std::vector<Animator*>& Animators() const { return animators_; }

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Animator*> animators_;
};

}  // namespace lv

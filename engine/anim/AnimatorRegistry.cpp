#include "engine/anim/AnimatorRegistry.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace lv {

AnimatorRegistry::~AnimatorRegistry() {
  // Whatever is still listed outlives the registry: it must not come back to it.
  for (Animator* animator : animators_) animator->registry_ = nullptr;
}

void AnimatorRegistry::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
  animator.registry_ = this;
}

void AnimatorRegistry::Remove(Animator& animator) {
  std::erase(animators_, &animator);
  animator.registry_ = nullptr;
}

}  // namespace lv

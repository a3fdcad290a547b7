#pragma once
// Shortcuts for the tweens the game starts most: scene-object placement (bound to the object,
// so they die with it), punch scale, and plain float/int tweens reported through a callback.
// All use the tween system of the object's engine (or the current engine) and the default
// easing unless the returned handle says otherwise.

#include <concepts>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace lv {

/// World position to `target`.
TweenHandle TweenPosition(SceneObject& object, const Vec3& target, float duration);
/// Local position to `target`.
TweenHandle TweenLocalPosition(SceneObject& object, const Vec3& target, float duration);
/// Local scale to `target`.
TweenHandle TweenLocalScale(SceneObject& object, const Vec3& target, float duration);
/// World rotation to the Euler angles `eulerDegrees`, turning the shortest way.
TweenHandle TweenRotation(SceneObject& object, const Vec3& eulerDegrees, float duration);
/// Punches the local scale by `punch` and lets it oscillate back to where it started.
TweenHandle PunchScale(SceneObject& object, const Vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1);

/// A float from `from` to `to`, handed to `onUpdate(float)` on every step. With an owner the
/// tween dies silently with it.
template <class F>
  requires std::invocable<F&, float>
TweenHandle TweenFloat(Ref<Object> owner, float from, float to, float duration, F&& onUpdate) {
  return Tweens::Current().FromTo<float>(std::move(owner), std::forward<F>(onUpdate), from, to, duration);
}
template <class F>
  requires std::invocable<F&, float>
TweenHandle TweenFloat(float from, float to, float duration, F&& onUpdate) {
  return TweenFloat(nullptr, from, to, duration, std::forward<F>(onUpdate));
}
/// A float from `from` to `to`, stored straight into `*target` on every step: the cheapest
/// tween. `target` lies in `owner` (the tween dies with it and never writes after) or, with
/// no owner, in storage that outlives the tween.
inline TweenHandle TweenFloat(Ref<Object> owner, float from, float to, float duration, float* target) {
  return Tweens::Current().FromTo<float>(std::move(owner), target, from, to, duration);
}
inline TweenHandle TweenFloat(float from, float to, float duration, float* target) {
  return TweenFloat(nullptr, from, to, duration, target);
}
/// A whole number from `from` to `to`, handed to `onUpdate(int)` on every step.
template <class F>
TweenHandle TweenInt(Ref<Object> owner, int from, int to, float duration, F&& onUpdate) {
  return Tweens::Current().FromTo<int>(std::move(owner), std::forward<F>(onUpdate), from, to, duration);
}

}  // namespace lv

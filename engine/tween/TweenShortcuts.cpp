/*
 * Each shortcut reads the object's current transform value as the start and hands the tween
 * service a setter that writes the same property back, with the object as owner.
 */
#include "engine/tween/TweenShortcuts.h"

namespace lv {
namespace {

// Asks the object's own engine rather than Tweens::Current(), so the tween steps with the engine
// that holds the object.
Tweens& TweensOf(SceneObject& object) { return object.GetEngine().Service<Tweens>(); }

}  // namespace

// The callables capture the raw object: the tween is bound to it and dies before it does.

TweenHandle TweenPosition(SceneObject& object, const Vec3& target, float duration) {
  SceneObject* o = &object;
  return TweensOf(object).FromTo<Vec3>(Ref<Object>(o), [o](const Vec3& p) { o->SetPosition(p); }, o->Position(),
                                       target, duration);
}

TweenHandle TweenLocalPosition(SceneObject& object, const Vec3& target, float duration) {
  SceneObject* o = &object;
  // The start must be read in the space the setter writes, or the first step would jump.
  return TweensOf(object).FromTo<Vec3>(Ref<Object>(o), [o](const Vec3& p) { o->SetLocalPosition(p); },
                                       o->LocalPosition(), target, duration);
}

TweenHandle TweenLocalScale(SceneObject& object, const Vec3& target, float duration) {
  SceneObject* o = &object;
  return TweensOf(object).FromTo<Vec3>(Ref<Object>(o), [o](const Vec3& s) { o->SetLocalScale(s); }, o->LocalScale(),
                                       target, duration);
}

TweenHandle TweenRotation(SceneObject& object, const Vec3& eulerDegrees, float duration) {
  SceneObject* o = &object;
  // Blending takes the shorter arc, so 270 degrees about one axis from no rotation turns 90 the
  // other way.
  return TweensOf(object).FromTo<Quat>(Ref<Object>(o), [o](const Quat& r) { o->SetRotation(r); }, o->Rotation(),
                                       math::FromEuler(eulerDegrees), duration);
}

TweenHandle PunchScale(SceneObject& object, const Vec3& punch, float duration, int vibrato, float elasticity) {
  SceneObject* o = &object;
  // `punch` is an offset, not a target: scale 1 punched by 0.5 stays within 0.5..1.5 and ends at
  // 1.
  return TweensOf(object).Punch(Ref<Object>(o), [o](const Vec3& s) { o->SetLocalScale(s); }, o->LocalScale(), punch,
                                duration, vibrato, elasticity);
}

}  // namespace lv

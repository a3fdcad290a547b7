/*
 * Wraps UI properties as tweens: each function hands the engine's tween service an owner
 * reference, a getter, a setter, the target and the duration, and returns the handle. The lambdas
 * capture raw pointers, so they rely on the tween ending with its owner.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace lv {

namespace {
Tweens& TweensOf(const Component& c) { return c.GetEngine().Service<Tweens>(); }
}  // namespace

TweenHandle TweenAnchoredPosition(UIRect& rect, Vec2 target, float duration) {
  UIRect* r = &rect;
  return TweensOf(rect).To<Vec2>(
      Ref<Object>(r), [r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, target, duration);
}

TweenHandle TweenAlpha(UIGroup& group, float target, float duration) {
  UIGroup* g = &group;
  return TweensOf(group).To<float>(
      Ref<Object>(g), [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, target, duration);
}

TweenHandle TweenAlpha(UIGraphic& graphic, float target, float duration) {
  UIGraphic* g = &graphic;
  return TweensOf(graphic).To<float>(
      Ref<Object>(g), [g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, target, duration);
}

TweenHandle TweenFillAmount(UIImage& image, float target, float duration) {
  UIImage* i = &image;
  // SetFillAmount clamps each step, so a tween towards 1.5 shows a full image from the moment it
  // passes 1.
  return TweensOf(image).To<float>(
      Ref<Object>(i), [i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, target, duration);
}

}  // namespace lv

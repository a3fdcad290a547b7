#pragma once
// Named easing functions for tweens: each maps the linear progress 0..1 of a tween to the
// blend factor applied between its start and end values (0 at 0, 1 at 1; Back and Elastic
// overshoot in between).

namespace lv {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The tween system's default easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Blend factor of `ease` at progress `t` (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

/// Blend factor of `ease` at a progress known to lie in 0 <= t < 1, worked out in place for
/// the default easing and Linear (nearly every tween), so that a loop stepping thousands of
/// tweens makes no call and no range test for them.
inline float EaseValueWithin(Ease ease, float t) {
  if (ease == Ease::OutQuad) return t * (2 - t);
  if (ease == Ease::Linear) return t;
  return EaseValue(ease, t);
}

/// EaseValue, worked out in place for the default easing and Linear.
inline float EaseValueInline(Ease ease, float t) {
  return t > 0 && t < 1 ? EaseValueWithin(ease, t) : EaseValue(ease, t);
}

}  // namespace lv

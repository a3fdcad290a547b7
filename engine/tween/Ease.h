#pragma once
// Named easing functions for tweens: each maps the linear progress 0..1 of a tween to the
// blend factor applied between its start and end values (0 at 0, 1 at 1; Back and Elastic
// overshoot in between).

namespace lv {

enum class Ease {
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

}  // namespace lv

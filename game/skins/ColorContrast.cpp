/*
 * Measures how far apart two colours look, by luminance ratio and by L*a*b* distance. The colour
 * overload of ContrastRatio reduces both inputs to relative luminance and calls the float
 * overload. These measures ignore alpha, so a translucent colour needs blending with Over first.
 */
#include "game/skins/ColorContrast.h"

#include <algorithm>
#include <cmath>

#include "game/skins/ColorLAB.h"

namespace lv::color_contrast {

namespace {
float Linear(float channel) {
  const float c = math::Clamp01(channel);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(const Color& color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(float luminanceA, float luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05f) / (std::min(luminanceA, luminanceB) + 0.05f);
}

float ContrastRatio(const Color& a, const Color& b) { return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b)); }

float DeltaE(const Color& a, const Color& b) {
  const ColorLAB la(a), lb(b);
  return std::hypot(la.L - lb.L, la.A - lb.A, la.B - lb.B);
}

Color Over(const Color& top, const Color& bottom) {
  // White at alpha 0.25 over black gives 0.25 per channel.
  const float a = math::Clamp01(top.a);
  return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}

}  // namespace lv::color_contrast

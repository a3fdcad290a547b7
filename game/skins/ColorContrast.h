#pragma once
// ColorContrast: how far apart two colours read. The contrast ratio of their relative
// luminances (1:1 to 21:1; text wants at least 4.5:1 against what lies behind it) and the
// CIE76 colour difference ΔE of their L*a*b* (about 2 is just noticeable; 20 tells two
// things apart at a glance).

#include "engine/core/Math.h"

namespace lv::color_contrast {

/// The least contrast at which text reads for most eyes.
constexpr float kReadableText = 4.5f;

/// Relative luminance (0 black .. 1 white) of an sRGB-encoded colour; alpha is ignored.
float RelativeLuminance(const Color& color);
/// (lighter + 0.05) / (darker + 0.05) of the two luminances; the order does not matter.
float ContrastRatio(float luminanceA, float luminanceB);
float ContrastRatio(const Color& a, const Color& b);
/// Euclidean distance of the two colours in L*a*b*; alpha is ignored.
float DeltaE(const Color& a, const Color& b);
/// `top` blended over the opaque `bottom` by `top`'s alpha, as the screen shows it.
Color Over(const Color& top, const Color& bottom);

}  // namespace lv::color_contrast

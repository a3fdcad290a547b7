#include "game/skins/ColorXYZ.h"

#include <algorithm>

#include "game/skins/ColorLAB.h"

namespace lv {
namespace {

constexpr float kWhiteX = 0.9505f, kWhiteY = 1.0f, kWhiteZ = 1.089f;

float ClampTo(float value, float upper) { return value > upper ? upper : (value < 0 ? 0 : value); }

}  // namespace

const ColorXYZ& ColorXYZ::D65() {
  static const ColorXYZ white(kWhiteX, kWhiteY, kWhiteZ, 1);
  return white;
}

ColorXYZ::ColorXYZ(float x_, float y_, float z_, float alpha) : Alpha(alpha) {
  SetX(x_);
  SetY(y_);
  SetZ(z_);
}

// The bounds are the reference white's components; they are constants so that D65 itself
// can be built through the clamping constructor.
void ColorXYZ::SetX(float value) { x = ClampTo(value, kWhiteX); }
void ColorXYZ::SetY(float value) { y = ClampTo(value, kWhiteY); }
void ColorXYZ::SetZ(float value) { z = ClampTo(value, kWhiteZ); }

bool ColorXYZ::operator==(const ColorXYZ& o) const { return color_compare::Near({x, y, z}, {o.x, o.y, o.z}); }
bool ColorXYZ::operator!=(const ColorXYZ& o) const { return color_compare::Far({x, y, z}, {o.x, o.y, o.z}); }
bool ColorXYZ::Equals(const ColorXYZ& o) const { return color_compare::Same(ToVector(), o.ToVector()); }
size_t ColorXYZ::GetHashCode() const { return color_compare::Hash(ToVector()); }

}  // namespace lv

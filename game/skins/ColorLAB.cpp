/*
 * Converts sRGB-encoded colours to L*a*b* and holds the comparison and hash rules that ColorXYZ
 * shares. The conversion runs through Linearise, the matrix to XYZ, division by the D65 white and
 * then Fxyz. ColorXYZ's constructor clamps, so values beyond the white are cut off on the way. The
 * == and != operators are tolerant and ignore alpha, while Equals and GetHashCode use all four
 * components exactly and must stay consistent with each other.
 */
#include "game/skins/ColorLAB.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace lv {

namespace color_compare {

// The negated less-than makes a NaN component fail, so NaN is never near anything.
bool Near(const Vec3& a, const Vec3& b) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(a[i] - b[i]) < ColorLAB::COLOR_COPARISON_EPSILON)) return false;
  return true;
}

// Not the negation of Near: a NaN difference is not greater than the tolerance, so it does not
// count as far.
bool Far(const Vec3& a, const Vec3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > ColorLAB::COLOR_COPARISON_EPSILON) return true;
  return false;
}

bool Same(const Vec4& a, const Vec4& b) {
  for (int i = 0; i < 4; ++i) {
    // NaN is unequal to itself, so a pair of NaNs must be accepted before the exact comparison.
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (a[i] != b[i]) return false;
  }
  return true;
}

size_t Hash(const Vec4& v) {
  size_t h = 0;
  for (int i = 0; i < 4; ++i) {
    // Every NaN hashes alike and +0/-0 alike, so the hash agrees with Same.
    float f = std::isnan(v[i]) ? NAN : (v[i] == 0 ? 0.0f : v[i]);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = h * 31 + std::hash<uint32_t>{}(bits);
  }
  return h;
}

}  // namespace color_compare

namespace {

float Linearise(float c) { return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f; }

}  // namespace

ColorLAB::ColorLAB(const Color& color) {
  const ColorLAB lab = XYZtoLab(RGBtoXYZ(color.r, color.g, color.b));
  L = lab.L;
  A = lab.A;
  B = lab.B;
  // The XYZ step sets alpha to 1, so the colour's own alpha is copied separately.
  Alpha = color.a;
}

ColorXYZ ColorLAB::RGBtoXYZ(float r, float g, float b) {
  r = Linearise(r);
  g = Linearise(g);
  b = Linearise(b);
  return ColorXYZ(0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
                  0.0193f * r + 0.1192f * g + 0.9505f * b, 1);
}

ColorLAB ColorLAB::RGBtoLab(float r, float g, float b) { return XYZtoLab(RGBtoXYZ(r, g, b)); }

// The two branches meet at the threshold, where both give about 0.2069.
float ColorLAB::Fxyz(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 0.13793103f; }

ColorLAB ColorLAB::XYZtoLab(float x, float y, float z, float alpha) {
  const ColorXYZ& white = ColorXYZ::D65();
  const float fx = Fxyz(x / white.X()), fy = Fxyz(y / white.Y()), fz = Fxyz(z / white.Z());
  // The reference white makes fx, fy and fz all 1, giving L = 100 and A = B = 0.
  return ColorLAB(116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz), alpha);
}

ColorLAB ColorLAB::XYZtoLab(const ColorXYZ& c) { return XYZtoLab(c.X(), c.Y(), c.Z(), c.Alpha); }

float& ColorLAB::operator[](int index) {
  switch (index) {
    case 0: return L;
    case 1: return A;
    case 2: return B;
    case 3: return Alpha;
    default: throw std::out_of_range("ColorLAB index " + std::to_string(index) + " is not 0 to 3");
  }
}

float ColorLAB::operator[](int index) const { return const_cast<ColorLAB&>(*this)[index]; }

bool ColorLAB::operator==(const ColorLAB& o) const { return color_compare::Near({L, A, B}, {o.L, o.A, o.B}); }
bool ColorLAB::operator!=(const ColorLAB& o) const { return color_compare::Far({L, A, B}, {o.L, o.A, o.B}); }
bool ColorLAB::Equals(const ColorLAB& o) const { return color_compare::Same(ToVector(), o.ToVector()); }
size_t ColorLAB::GetHashCode() const { return color_compare::Hash(ToVector()); }

}  // namespace lv

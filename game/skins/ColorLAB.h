#pragma once
// ColorLAB: a colour in the CIE 1976 L*a*b* space, with the conversion from sRGB through
// XYZ (classic rounded constants) and tolerant comparisons.

#include <cstddef>

#include "engine/core/Math.h"
#include "game/skins/ColorXYZ.h"

namespace lv {

struct ColorLAB {
  static constexpr float COLOR_COPARISON_EPSILON = 0.01f;

  float L = 0;      ///< lightness, 0 black to 100 reference white
  float A = 0;      ///< green (negative) to red (positive)
  float B = 0;      ///< blue (negative) to yellow (positive)
  float Alpha = 1;  ///< carried through unchanged

  ColorLAB() = default;
  ColorLAB(float l, float a, float b, float alpha = 1) : L(l), A(a), B(b), Alpha(alpha) {}
  explicit ColorLAB(const Color& color);
  explicit ColorLAB(const Vec4& v) : L(v.x), A(v.y), B(v.z), Alpha(v.w) {}

  static ColorXYZ RGBtoXYZ(float r, float g, float b);
  static ColorLAB RGBtoLab(float r, float g, float b);
  static ColorLAB XYZtoLab(float x, float y, float z, float alpha);
  static ColorLAB XYZtoLab(const ColorXYZ& colorXYZ);
  /// CIELAB companding: cube root above 0.008856, the linear segment at or below it.
  static float Fxyz(float t);

  /// [0] L, [1] A, [2] B, [3] Alpha; other indices throw std::out_of_range.
  float& operator[](int index);
  float operator[](int index) const;

  Vec4 ToVector() const { return {L, A, B, Alpha}; }

  bool operator==(const ColorLAB& other) const;
  bool operator!=(const ColorLAB& other) const;
  bool Equals(const ColorLAB& other) const;
  size_t GetHashCode() const;
};

namespace color_compare {
/// The shared tolerant rules of the two colour spaces, on three components.
bool Near(const Vec3& a, const Vec3& b);
bool Far(const Vec3& a, const Vec3& b);
bool Same(const Vec4& a, const Vec4& b);
size_t Hash(const Vec4& v);
}  // namespace color_compare

}  // namespace lv

#pragma once
// ColorXYZ: a colour in the CIE 1931 XYZ space, each component kept inside the box between
// black and the D65 reference white.

#include <cstddef>

#include "engine/core/Math.h"

namespace lv {

class ColorXYZ {
 public:
  /// The reference white (0.9505, 1, 1.089), alpha 1.
  static const ColorXYZ& D65();

  ColorXYZ(float x, float y, float z, float alpha = 1);
  explicit ColorXYZ(const Vec4& v) : ColorXYZ(v.x, v.y, v.z, v.w) {}

  float X() const { return x; }
  float Y() const { return y; }
  float Z() const { return z; }
  void SetX(float value);
  void SetY(float value);
  void SetZ(float value);
  float Alpha = 1;

  Vec4 ToVector() const { return {x, y, z, Alpha}; }

  /// Each of x, y, z closer than 0.01; alpha takes no part.
  bool operator==(const ColorXYZ& other) const;
  /// Any of x, y, z further apart than 0.01 (so exactly 0.01 is neither == nor !=).
  bool operator!=(const ColorXYZ& other) const;
  /// All four components exactly equal; two NaNs count as equal.
  bool Equals(const ColorXYZ& other) const;
  size_t GetHashCode() const;

 private:
  float x = 0, y = 0, z = 0;
};

}  // namespace lv

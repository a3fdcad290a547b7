// Colour spaces: sRGB to XYZ to L*a*b*, the XYZ clamp, the tolerant comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/skins/ColorLAB.h"
#include "game/skins/ColorXYZ.h"

namespace lv {
namespace {

// Converts colours from sRGB through XYZ to L*a*b* and compares the results with known values,
// allowing for float rounding. The later tests cover the rules of the two value types: XYZ
// components are clamped to the D65 white point, the operators compare with a tolerance while
// Equals is exact, and the indexer checks its range.
TEST(ColorLABTest, WhiteAndBlackConvertToTheEndsOfTheLightnessScale) {
  const ColorXYZ white = ColorLAB::RGBtoXYZ(1, 1, 1);
  // Full red, green and blue add up the X row of the matrix: 0.4124 + 0.3576 + 0.1805 = 0.9505.
  // That is the white point itself, which is why lightness comes out as 116 - 16 = 100.
  EXPECT_FLOAT_EQ(white.X(), 0.9505f);
  EXPECT_FLOAT_EQ(white.Y(), 1);
  EXPECT_FLOAT_EQ(white.Z(), 1.089f);
  const ColorLAB lab = ColorLAB::RGBtoLab(1, 1, 1);
  EXPECT_NEAR(lab.L, 100, 1e-3);
  EXPECT_NEAR(lab.A, 0, 1e-3);
  EXPECT_NEAR(lab.B, 0, 1e-3);
  const ColorLAB black = ColorLAB::RGBtoLab(0, 0, 0);
  EXPECT_NEAR(black.L, 0, 1e-4);
  EXPECT_NEAR(black.A, 0, 1e-4);
  EXPECT_NEAR(black.B, 0, 1e-4);
}

TEST(ColorLABTest, KnownColoursGiveTheirClassicValues) {
  struct Case {
    Color rgb;
    float l, a, b;
  } cases[] = {
      {{1, 0, 0, 1}, 53.24f, 80.09f, 67.20f},
      {{0, 1, 0, 1}, 87.73f, -86.18f, 83.18f},
      {{0, 0, 1, 1}, 32.30f, 79.19f, -107.86f},
      {{0.5f, 0.5f, 0.5f, 0.25f}, 53.39f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const ColorLAB lab(c.rgb);
    EXPECT_NEAR(lab.L, c.l, 0.1) << c.rgb.r << c.rgb.g << c.rgb.b;
    // A and B scale their differences by 500 and 200, against 116 for L, so they get a wider
    // tolerance.
    EXPECT_NEAR(lab.A, c.a, 0.2);
    EXPECT_NEAR(lab.B, c.b, 0.2);
    // The grey case has an alpha of 0.25, so a conversion that dropped alpha or forced it to 1
    // would fail here.
    EXPECT_EQ(lab.Alpha, c.rgb.a);
  }
}

TEST(ColorLABTest, TheLinearBranchesIncludeTheirThresholds) {
  const ColorXYZ xyz = ColorLAB::RGBtoXYZ(0.04045f, 0, 0);
  // An input exactly on the threshold is divided by 12.92 and does not take the power curve. Green
  // and blue are zero, so only the red term remains.
  EXPECT_FLOAT_EQ(xyz.X(), 0.4124f * (0.04045f / 12.92f));
  EXPECT_FLOAT_EQ(ColorLAB::Fxyz(0.008856f), 7.787f * 0.008856f + 0.13793103f);
  // Above the threshold the function is a cube root: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(ColorLAB::Fxyz(0.125f), 0.5f);
}

TEST(ColorLABTest, XYZClampsEveryWriteButNotAlpha) {
  ColorXYZ c(0.5f, 0.5f, 0.5f);
  c.SetX(2);
  c.SetY(-0.5f);
  c.Alpha = 2;
  EXPECT_FLOAT_EQ(c.X(), 0.9505f);
  EXPECT_FLOAT_EQ(c.Y(), 0);
  EXPECT_FLOAT_EQ(c.Alpha, 2);
  // The constructor clamps too, so 5 becomes the upper limit of each component.
  const ColorXYZ fromVector(Vec4(5, 5, 5, 0.5f));
  EXPECT_FLOAT_EQ(fromVector.Z(), 1.089f);
  EXPECT_EQ(ColorXYZ::D65().ToVector(), Vec4(0.9505f, 1, 1.089f, 1));
}

TEST(ColorLABTest, ComparisonsAreTolerantAndEqualsIsExact) {
  // Lightness differs by 0.005, inside the tolerance of 0.01, and alpha differs by a whole unit.
  // The operators ignore alpha; Equals does not.
  const ColorLAB a(50.000f, 10, 10, 0), b(50.005f, 10, 10, 1);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a.Equals(b));
  // Exactly the tolerance apart: neither equal nor unequal.
  const ColorLAB c(0, 0, 0), d(0.01f, 0, 0);
  // Both operators are strict at the limit, so != is not the negation of == and one cannot be
  // swapped for the other.
  EXPECT_FALSE(c == d);
  EXPECT_FALSE(c != d);
  // Equals treats two NaN components as the same, unlike a plain float comparison, and the hash
  // codes must then agree as well.
  const ColorLAB nan1(NAN, 1, 2, 3), nan2(NAN, 1, 2, 3);
  EXPECT_TRUE(nan1.Equals(nan2));
  EXPECT_EQ(nan1.GetHashCode(), nan2.GetHashCode());
  const ColorXYZ x1(0.1f, 0.2f, 0.3f, 0), x2(0.105f, 0.2f, 0.3f, 1);
  EXPECT_TRUE(x1 == x2);
  EXPECT_FALSE(x1.Equals(x2));
}

TEST(ColorLABTest, IndexerReachesFourComponentsOnly) {
  ColorLAB lab(1, 2, 3, 4);
  EXPECT_EQ(lab[0], 1);
  EXPECT_EQ(lab[3], 4);
  // The indexer returns a reference, so writing through index 2 changes B.
  lab[2] = 9;
  EXPECT_EQ(lab.B, 9);
  EXPECT_THROW(lab[4], std::out_of_range);
  EXPECT_THROW(lab[-1], std::out_of_range);
  EXPECT_EQ(ColorLAB(Vec4(1, 2, 3, 4)).ToVector(), Vec4(1, 2, 3, 4));
}

}  // namespace
}  // namespace lv

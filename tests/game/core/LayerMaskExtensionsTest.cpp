// Layer-mask tests and colour helpers.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "game/core/ColorExtensions.h"
#include "game/core/LayerMaskExtensions.h"

namespace lv {
namespace {

TEST(LayerMaskExtensionsTest, LayersAreBitsOfTheMask) {
  // The literals are unsigned so that shifting into bit 31 stays well away from the sign bit of an
  // int.
  const uint32_t mask = (1u << 31) | (1u << 8);
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 31));
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 8));
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 40));  // 40 mod 32
  EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 0));
  Engine engine;
  SceneObject& ground = engine.CreateObject("Ground");
  ground.SetLayer(8);
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, ground));
  // A component is tested by the layer of the object it sits on.
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, ground.AddComponent<Component>()));
  // The shift binds tighter than the or, so the second mask has bits 8 and 0; sharing bit 8 is
  // enough.
  EXPECT_TRUE(LayerMaskExtensions::ContainsAny(mask, 1u << 8 | 1u));
  EXPECT_FALSE(LayerMaskExtensions::ContainsAny(mask, 1u));
}

TEST(ColorExtensionsTest, NormalBlendMixesByTheOverlaysAlpha) {
  // The overlay's alpha of 0.25 weighs all channels, alpha included: red 1 * 0.75, blue 1 * 0.25,
  // alpha 1 * 0.75 + 0.25 * 0.25 = 0.8125.
  const Color c = ColorExtensions::NormalBlend(Color(1, 0, 0, 1), Color(0, 0, 1, 0.25f));
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.b, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.75f + 0.0625f);
  std::map<int, Color> table{{2, Color::Red()}, {1, Color::Green()}};
  // A std::map runs in key order, so green under key 1 comes before red under key 2, whatever the
  // order of insertion.
  EXPECT_EQ(ColorExtensions::ValuesToArray(table), (std::vector<Color>{Color::Green(), Color::Red()}));
}

}  // namespace
}  // namespace lv

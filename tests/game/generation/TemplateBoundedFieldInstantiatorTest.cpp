// Scattering copies of a template in a box around an object.
#include "game/generation/TemplateBoundedFieldInstantiator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lv {
namespace {

// Checks that the instantiator fills a box around its own object with copies of a template and
// that a repeated call replaces the earlier copies. Each test sets the template, quantity and
// bounds before calling Instantiate, then reads the result from the children of the field object.
class TemplateBoundedFieldInstantiatorTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& field = engine.CreateObject("Field");
  TemplateBoundedFieldInstantiator& scatter = field.AddComponent<TemplateBoundedFieldInstantiator>();
};

TEST_F(TemplateBoundedFieldInstantiatorTest, FillsTheBoxAroundItself) {
  EXPECT_EQ(scatter.quantity, 10000);
  EXPECT_EQ(scatter.bounds.Min(), Vec3(-25));
  EXPECT_EQ(scatter.bounds.Max(), Vec3(25));
  field.SetPosition({100, 0, 0});
  scatter.templateObject = MakeTemplate("Tree", [](SceneObject&) {});
  // The arguments are centre and size. With the field at x = 100 the box spans x 98 to 102, y 0 to
  // 2 and z -3 to 3.
  scatter.bounds = Bounds(Vec3{0, 1, 0}, Vec3{4, 2, 6});
  scatter.quantity = 50;
  scatter.Instantiate();
  // No tick is needed first: the copies are children as soon as Instantiate returns.
  ASSERT_EQ(field.ChildCount(), 50);
  for (const auto& tree : field.Children()) {
    const Vec3 p = tree->Position();
    EXPECT_GE(p.x, 98);
    EXPECT_LE(p.x, 102);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 2);
    EXPECT_GE(p.z, -3);
    EXPECT_LE(p.z, 3);
    EXPECT_EQ(tree->Rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(tree->Name(), "Tree");
  }
}

TEST_F(TemplateBoundedFieldInstantiatorTest, TwiceInARowLeavesOneField) {
  scatter.templateObject = MakeTemplate("Rock", [](SceneObject&) {});
  scatter.quantity = 12;
  scatter.Instantiate();
  scatter.Instantiate();
  engine.Tick(0.02f);
  // The second call replaces the first twelve copies, so the count is 12 and not 24.
  EXPECT_EQ(field.ChildCount(), 12);
  scatter.templateObject = nullptr;
  scatter.Instantiate();
  engine.Tick(0.02f);
  EXPECT_EQ(field.ChildCount(), 0) << "no template: the old copies still go";
}

}  // namespace
}  // namespace lv

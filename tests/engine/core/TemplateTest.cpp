// Templates build fresh hierarchies with their internal references wired.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace lv {
namespace {

// A piece whose component points at a child of its own copy.
class Piece : public Component {
 public:
  Ref<SceneObject> end;
  bool createdWithEnd = false;
  void OnCreate() override { createdWithEnd = static_cast<bool>(end); }
};

TemplateRef MakePiece() {
  return MakeTemplate("Piece", [](SceneObject& root) {
    SceneObject& end = root.CreateChild("End");
    end.SetLocalPosition({0, 0, 10});
    root.AddComponent<Piece>().end = end;
  });
}

class TemplateTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(TemplateTest, IdentityIsStableAndNamed) {
  auto a = MakePiece();
  auto b = MakePiece();
  EXPECT_EQ(a->Id(), b->Id());
  EXPECT_EQ(a->Id(), Template::StableId("Piece"));
  EXPECT_NE(a->Id(), Template::StableId("Other"));
  EXPECT_EQ(Template(42, "x", {}).Id(), 42);
}

TEST_F(TemplateTest, EachInstanceIsAFreshCopyWiredToItself) {
  auto piece = MakePiece();
  SceneObject& first = piece->Instantiate();
  SceneObject& second = piece->Instantiate();
  EXPECT_EQ(first.Name(), "Piece");
  Piece* p1 = first.GetComponent<Piece>();
  Piece* p2 = second.GetComponent<Piece>();
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->end.Get(), first.FindChild("End"));
  EXPECT_EQ(p2->end.Get(), second.FindChild("End"));
  EXPECT_TRUE(p1->createdWithEnd) << "hooks run once the hierarchy is built";
}

TEST_F(TemplateTest, InstantiatesUnderAParentAtAPlacement) {
  auto piece = MakePiece();
  SceneObject& holder = engine.CreateObject("Holder");
  holder.SetLocalPosition({100, 0, 0});
  SceneObject& local = piece->Instantiate(&holder);
  EXPECT_EQ(local.Parent(), &holder);
  EXPECT_NEAR(local.Position().x, 100, 1e-4f);

  SceneObject& placed = piece->Instantiate(Vec3{0, 0, 50}, math::FromEuler({0, 90, 0}), &holder);
  EXPECT_EQ(placed.Parent(), &holder);
  EXPECT_NEAR(placed.Position().z, 50, 1e-4f);
  EXPECT_NEAR(placed.FindChild("End")->Position().x, 10, 1e-3f) << "the end marker turned with the piece";
}

}  // namespace
}  // namespace lv

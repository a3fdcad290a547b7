// Templates build fresh hierarchies with their internal references wired.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace lv {
namespace {

// A piece whose component points at a child of its own copy.
class Piece : public Component {
 public:
  // Filled in by the build function after AddComponent has returned, so OnCreate sees it only if
  // hooks wait for the whole hierarchy; createdWithEnd records that.
  Ref<SceneObject> end;
  bool createdWithEnd = false;
  void OnCreate() override { createdWithEnd = static_cast<bool>(end); }
};

// The MakeTemplate call sits on one line, so every template made here has the same name and
// source, and with them the same id.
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
  EXPECT_EQ(a->Id(), b->Id()) << "built again from one source";
  // rfind with position 0 tests for a prefix: the source begins with the bare file name, without
  // folders.
  EXPECT_EQ(a->Source().rfind("TemplateTest.cpp:", 0), 0u) << "the making line: " << a->Source();
  EXPECT_EQ(a->Id(), Template::StableId("Piece", a->Source()));
  EXPECT_NE(a->Id(), Template::StableId("Other", a->Source()));
  // An id passed in is used as it is, with no hashing of the name.
  EXPECT_EQ(Template(42, "x", {}).Id(), 42);
}

TEST_F(TemplateTest, TemplatesOfOneNameFromTwoSourcesAreTwo) {
  // These share a name but are made on different lines, which is enough to give them different
  // ids. The pair below passes its source as text instead.
  auto first = MakeTemplate("Piece", [](SceneObject& root) { root.CreateChild("First"); });
  auto second = MakeTemplate("Piece", [](SceneObject& root) { root.CreateChild("Second"); });
  EXPECT_NE(first->Id(), second->Id());
  auto read = MakeTemplate("Road", "generation pieces[0]", {});
  auto readToo = MakeTemplate("Road", "generation pieces[1]", {});
  EXPECT_NE(read->Id(), readToo->Id());
  EXPECT_EQ(read->Id(), Template::StableId("Road", "generation pieces[0]"));
}

TEST_F(TemplateTest, AClashOfIdsIsReportedAndTheNewerTemplateMoves) {
  // Two names whose stable hashes meet.
  ASSERT_EQ(Template::StableId("Piece38679"), Template::StableId("Piece282010"));
  LogCapture log;
  // Order matters: the template made first keeps the hashed id and the later one has to take
  // another.
  Template first("Piece38679", "", {});
  Template second("Piece282010", "", {});
  EXPECT_EQ(first.Id(), Template::StableId("Piece38679"));
  EXPECT_NE(second.Id(), first.Id());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Piece282010"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Piece38679"));
  {
    // The inner block ends both lifetimes, which frees id 7 for the template made after it.
    Template explicitOne(7, "a", {});
    Template explicitTwo(7, "b", {});
    EXPECT_EQ(explicitTwo.Id(), 7) << "an explicit id is kept";
    // One error comes from the hashed clash above and one from explicitTwo; explicitOne met no
    // other 7.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
  }
  Template again(7, "c", {});  // the others are gone: no clash
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TemplateTest, EachInstanceIsAFreshCopyWiredToItself) {
  auto piece = MakePiece();
  SceneObject& first = piece->Instantiate();
  SceneObject& second = piece->Instantiate();
  EXPECT_EQ(first.Name(), "Piece");
  Piece* p1 = first.GetComponent<Piece>();
  Piece* p2 = second.GetComponent<Piece>();
  ASSERT_TRUE(p1 && p2);
  // Comparing with each copy's own child would catch a reference still pointing into the other
  // instance.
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
  // Without a placement the copy keeps its zero local position, so it lands on the holder.
  EXPECT_NEAR(local.Position().x, 100, 1e-4f);

  SceneObject& placed = piece->Instantiate(Vec3{0, 0, 50}, math::FromEuler({0, 90, 0}), &holder);
  EXPECT_EQ(placed.Parent(), &holder);
  EXPECT_NEAR(placed.Position().z, 50, 1e-4f);
  // The placement is in world space even with a parent: End's (0, 0, 10) turns to (10, 0, 0) from
  // x = 0. Were it taken as local to the holder, x would be 110.
  EXPECT_NEAR(placed.FindChild("End")->Position().x, 10, 1e-3f) << "the end marker turned with the piece";
}

}  // namespace
}  // namespace lv

// Listing a scene's objects: roots first, then each root with its active descendants.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/SceneWalker.h"

namespace lv {
namespace {

TEST(SceneWalkerTest, RootsComeFirstThenEachTreeDepthFirst) {
  Engine engine;
  SceneObject& a = engine.CreateObject("A");
  SceneObject& a1 = a.CreateChild("A1");
  a1.CreateChild("A1x");
  a.CreateChild("A2").SetActive(false);
  SceneObject& b = engine.CreateObject("B");
  b.CreateChild("B1");
  std::vector<std::string> names;
  for (SceneObject* o : SceneExtensions::GetAllSceneObjects(*a.GetScene())) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A", "A1", "A1x", "B", "B1"}));
  std::vector<SceneObject*> out{&b};
  SceneExtensions::GetAllSceneObjects(*a.GetScene(), out);
  EXPECT_EQ(out.size(), 7u);  // a fresh list
}

}  // namespace
}  // namespace lv

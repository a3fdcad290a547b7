// The lifecycle order, recorded by probe components: a tutorial of the object model too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace lv {
namespace {

std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  void OnCreate() override { g_calls.push_back(name_ + ":create"); }
  void OnEnabled() override { g_calls.push_back(name_ + ":enable"); }
  void OnFirstFrame() override { g_calls.push_back(name_ + ":first"); }
  void OnFrame() override { g_calls.push_back(name_ + ":frame"); }
  void OnAfterFrame() override { g_calls.push_back(name_ + ":after"); }
  void OnDisabled() override { g_calls.push_back(name_ + ":disable"); }
  void OnDestroyed() override { g_calls.push_back(name_ + ":destroy"); }
  void OnQuit() override { g_calls.push_back(name_ + ":quit"); }

 private:
  std::string name_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, HelloWorld) {
  SceneObject& bride = engine.CreateObject("Bride");
  bride.AddComponent<Probe>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable"}));
  engine.Tick(1.0f / 60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame", "a:after"}));
  g_calls.clear();
  bride.Destroy();
  EXPECT_TRUE(g_calls.empty()) << "destruction is deferred to the end of the frame";
  Ref<SceneObject> ref(bride);
  EXPECT_TRUE(ref);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:frame", "a:after", "a:disable", "a:destroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivationPropagatesAndCreationWaitsForActivation) {
  SceneObject& parent = engine.CreateObject("P");
  SceneObject& child = parent.CreateChild("C");
  parent.SetActive(false);
  child.AddComponent<Probe>("c");
  EXPECT_TRUE(g_calls.empty()) << "no creation on an inactive object";
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:create", "c:enable"}));
  parent.SetActive(false);
  EXPECT_EQ(g_calls.back(), "c:disable");
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, ConstructionScopeDefersHooksUntilTheHierarchyIsBuilt) {
  {
    Engine::ConstructionScope scope(engine);
    SceneObject& o = engine.CreateObject("O");
    o.AddComponent<Probe>("x");
    o.CreateChild("K").AddComponent<Probe>("y");
    EXPECT_TRUE(g_calls.empty());
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x:create", "x:enable", "y:create", "y:enable"}));
}

TEST_F(LifecycleTest, QuitReachesEveryComponentOnce) {
  engine.CreateObject("A").AddComponent<Probe>("a");
  SceneObject& b = engine.CreateObject("B");
  b.AddComponent<Probe>("b");
  b.SetActive(false);
  g_calls.clear();
  engine.Quit();
  engine.Quit();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:quit", "b:quit"}));
}

}  // namespace
}  // namespace lv

// Scene loading: progress over frames, completion, unloading, the active scene and the
// area that persists across loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {
namespace {

class Manager : public Component {};
class Prop : public Component {};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Preloader", 0, [](Scene& s) { s.CreateObject("Dots"); });
    engine.Scenes().Register("Main", 1, [](Scene& s) { s.CreateObject("Managers").AddComponent<Manager>(); });
    engine.Scenes().Register("Level 1", -1, [](Scene& s) { s.CreateObject("Road").AddComponent<Prop>(); });
  }
  Engine engine;
};

TEST_F(SceneManagerTest, RegisteredByNameAndBuildIndex) {
  EXPECT_EQ(engine.Scenes().NameOfBuildIndex(1), "Main");
  EXPECT_EQ(engine.Scenes().BuildIndexOf("Level 1"), -1);
  EXPECT_TRUE(engine.Scenes().IsRegistered("Preloader"));
  EXPECT_FALSE(engine.Scenes().IsRegistered("Nope"));
}

TEST_F(SceneManagerTest, AdditiveLoadReportsProgressAndCompletesAtLeastOneFrameLater) {
  int completed = 0;
  auto op = engine.Scenes().LoadSceneAsync(1);
  const Subscription completedListener = op->Completed.Subscribe(&completed, [&] { ++completed; });
  EXPECT_EQ(op->Progress(), 0);
  EXPECT_EQ(engine.Scenes().GetSceneByBuildIndex(1), nullptr);
  engine.Tick(0.1f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_GT(op->Progress(), 0);
  EXPECT_LT(op->Progress(), 1);
  engine.Tick(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Progress(), 1);
  EXPECT_EQ(completed, 1);
  ASSERT_NE(op->GetScene(), nullptr);
  EXPECT_EQ(op->GetScene()->Name(), "Main");
  EXPECT_NE(engine.FindObjectOfType<Manager>(), nullptr) << "loaded and activated";
  engine.Tick(0.1f);
  EXPECT_EQ(completed, 1);
}

TEST_F(SceneManagerTest, LoadingAdditivelyKeepsTheActiveScene) {
  Scene* untitled = engine.Scenes().ActiveScene();
  ASSERT_NE(untitled, nullptr) << "objects made before any load have a scene to go to";
  engine.Scenes().LoadScene("Preloader");
  engine.Scenes().LoadScene("Main");
  EXPECT_EQ(engine.Scenes().ActiveScene(), untitled);
  EXPECT_EQ(engine.Scenes().GetSceneAt(1)->Name(), "Preloader") << "in load order, after the untitled one";
  EXPECT_EQ(engine.CreateObject("Camera").GetScene(), untitled);
}

TEST_F(SceneManagerTest, ScenesByPositionActiveSceneAndUnloadCallback) {
  Scene* main = engine.Scenes().LoadScene("Main");
  Scene* level = engine.Scenes().LoadScene("Level 1");
  const int count = engine.Scenes().SceneCount();
  EXPECT_EQ(engine.Scenes().GetSceneAt(count - 1), level);
  EXPECT_EQ(engine.Scenes().GetSceneAt(count), nullptr);
  EXPECT_TRUE(engine.Scenes().SetActiveScene(main));
  EXPECT_EQ(engine.CreateObject("New").GetScene(), main) << "new objects land in the active scene";

  bool unloaded = false;
  auto op = engine.Scenes().UnloadSceneAsync("Level 1");
  const Subscription unloadedListener = op->Completed.Subscribe(&unloaded, [&] { unloaded = true; });
  engine.Tick(0.1f);
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(engine.Scenes().GetSceneByName("Level 1"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Prop>(), nullptr);
  EXPECT_EQ(engine.Scenes().SceneCount(), count - 1);
}

TEST_F(SceneManagerTest, PersistedObjectsSurviveUnloadingTheirScene) {
  Scene* main = engine.Scenes().LoadScene("Main");
  SceneObject& managers = *main->RootObjects().front();
  SceneObject& child = managers.CreateChild("Nested");
  child.SetLocalPosition({1, 2, 3});
  Ref<Manager> nested(child.AddComponent<Manager>());
  engine.Scenes().Persist(child);
  EXPECT_EQ(child.Parent(), nullptr) << "detached to the root";
  EXPECT_NEAR(child.Position().y, 2, 1e-5f) << "keeping its world placement";
  engine.Scenes().UnloadSceneAsync(*main);
  engine.Tick(0.1f);
  EXPECT_TRUE(nested);
  EXPECT_EQ(child.GetScene(), &engine.Scenes().PersistentScene());
  EXPECT_EQ(engine.FindObjectOfType<Manager>(), nested.Get()) << "the global search covers the persist area";
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndAnEmptyCompletion) {
  LogCapture log;
  auto op = engine.Scenes().LoadSceneAsync("Missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->GetScene(), nullptr);
}

}  // namespace
}  // namespace lv

// Scene loading: progress over frames, completion, unloading, the active scene and the
// area that persists across loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {
namespace {

// Loads and unloads small scenes through the engine's scene manager and checks which scenes and
// objects are left. The fixture registers four scenes, each with a function that builds its
// content, and the component types serve as markers that a search by type can find. Asynchronous
// requests return an operation at once and make progress only when the engine ticks, so the tests
// subscribe to its completion, tick, and then look at the result. The parameterised suite at the
// end puts several such requests into one frame.
class Manager : public Component {};
class Prop : public Component {};
// Asks for its own scene's unload again while that scene is being torn down.
class SelfUnloader : public Component {
 public:
  void OnDestroyed() override {
    // Runs inside the teardown that an earlier unload or a single-mode load has begun, so the
    // manager gets a request for a scene that is already on its way out.
    if (Scene* scene = Owner().GetScene()) GetEngine().Scenes().UnloadSceneAsync(*scene);
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes with a build index of 0 or more can be loaded by number; the two levels are
    // registered with -1 and are loaded by name.
    engine.Scenes().Register("Preloader", 0, [](Scene& s) { s.CreateObject("Dots"); });
    engine.Scenes().Register("Main", 1, [](Scene& s) { s.CreateObject("Managers").AddComponent<Manager>(); });
    engine.Scenes().Register("Level 1", -1, [](Scene& s) { s.CreateObject("Road").AddComponent<Prop>(); });
    engine.Scenes().Register("Level 2", -1, [](Scene& s) { s.CreateObject("Road").AddComponent<SelfUnloader>(); });
  }
  /// The names of the loaded scenes, in load order.
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    // The persist area is not among these scenes: the expected lists of the last suite never name
    // it. The untitled scene of a new engine is, until a single-mode load replaces it.
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i) names.push_back(engine.Scenes().GetSceneAt(i)->Name());
    return names;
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
  // Build index 1 is "Main". The load takes two ticks: the first leaves the progress between 0 and
  // 1, the second builds the scene and completes.
  auto op = engine.Scenes().LoadSceneAsync(1);
  const Subscription completedListener = op->Completed.Subscribe(&completed, [&] { ++completed; });
  EXPECT_EQ(op->Progress(), 0);
  // The scene cannot be looked up before its load is complete.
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
  // One more tick shows that the completion is not announced again.
  engine.Tick(0.1f);
  EXPECT_EQ(completed, 1);
}

TEST_F(SceneManagerTest, LoadingAdditivelyKeepsTheActiveScene) {
  Scene* untitled = engine.Scenes().ActiveScene();
  ASSERT_NE(untitled, nullptr) << "objects made before any load have a scene to go to";
  engine.Scenes().LoadScene("Preloader");
  engine.Scenes().LoadScene("Main");
  // Only SetActiveScene or a single-mode load would move new objects elsewhere; the two additive
  // loads leave the untitled scene active.
  EXPECT_EQ(engine.Scenes().ActiveScene(), untitled);
  EXPECT_EQ(engine.Scenes().GetSceneAt(1)->Name(), "Preloader") << "in load order, after the untitled one";
  EXPECT_EQ(engine.CreateObject("Camera").GetScene(), untitled);
}

TEST_F(SceneManagerTest, ScenesByPositionActiveSceneAndUnloadCallback) {
  Scene* main = engine.Scenes().LoadScene("Main");
  Scene* level = engine.Scenes().LoadScene("Level 1");
  // Taken from the manager because the untitled scene counts too: with "Main" and "Level 1" it
  // makes 3.
  const int count = engine.Scenes().SceneCount();
  EXPECT_EQ(engine.Scenes().GetSceneAt(count - 1), level);
  // One past the last position gives null, so a caller can probe without checking the count first.
  EXPECT_EQ(engine.Scenes().GetSceneAt(count), nullptr);
  EXPECT_TRUE(engine.Scenes().SetActiveScene(main));
  EXPECT_EQ(engine.CreateObject("New").GetScene(), main) << "new objects land in the active scene";

  bool unloaded = false;
  auto op = engine.Scenes().UnloadSceneAsync("Level 1");
  const Subscription unloadedListener = op->Completed.Subscribe(&unloaded, [&] { unloaded = true; });
  // An unload is complete after a single tick, where a load needs two.
  engine.Tick(0.1f);
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(engine.Scenes().GetSceneByName("Level 1"), nullptr);
  // Only "Level 1" builds a Prop, so finding none shows that the scene's objects went with it.
  EXPECT_EQ(engine.FindObjectOfType<Prop>(), nullptr);
  EXPECT_EQ(engine.Scenes().SceneCount(), count - 1);
}

TEST_F(SceneManagerTest, PersistedObjectsSurviveUnloadingTheirScene) {
  Scene* main = engine.Scenes().LoadScene("Main");
  // "Main" builds a single root object, so the front one is "Managers".
  SceneObject& managers = *main->RootObjects().front();
  SceneObject& child = managers.CreateChild("Nested");
  child.SetLocalPosition({1, 2, 3});
  // The child gets a Manager of its own beside the one on its parent. The reference tells after
  // the unload whether that component is still alive.
  Ref<Manager> nested(child.AddComponent<Manager>());
  engine.Scenes().Persist(child);
  EXPECT_EQ(child.Parent(), nullptr) << "detached to the root";
  // The parent was never moved, so the child's local position (1, 2, 3) is also its world
  // position, and detaching must not change it.
  EXPECT_NEAR(child.Position().y, 2, 1e-5f) << "keeping its world placement";
  engine.Scenes().UnloadSceneAsync(*main);
  engine.Tick(0.1f);
  EXPECT_TRUE(nested);
  EXPECT_EQ(child.GetScene(), &engine.Scenes().PersistentScene());
  // The parent's Manager went with "Main", so the one on the persisted child is all that the
  // search can find.
  EXPECT_EQ(engine.FindObjectOfType<Manager>(), nested.Get()) << "the global search covers the persist area";
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndAnEmptyCompletion) {
  LogCapture log;
  // Even an unknown name gives an operation, so a caller can wait for it as usual; it completes
  // with a null scene.
  auto op = engine.Scenes().LoadSceneAsync("Missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->GetScene(), nullptr);
}

TEST_F(SceneManagerTest, ThePersistAreaHasTheEnginesOwnName) {
  EXPECT_EQ(engine.Scenes().PersistentScene().Name(), "Persistent");
}

// Unloads that meet other unloads or a single-mode load in the same frame: every request
// completes, each scene goes once, and nothing touches a scene already gone (the asan
// build checks the last).
struct RepeatedUnload {
  std::string name;
  bool singleLoadCompletes;  // a single-mode load of "Main" completes in the same frame
  std::function<std::vector<AsyncOperationRef>(SceneManager&)> requests;  // the frame's requests
  // Compared exactly, so both the names and their load order count.
  std::vector<std::string> loadedAfter;
};

// Found by GoogleTest through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RepeatedUnload& c, std::ostream* os) { *os << c.name; }

class RepeatedUnloadTest : public SceneManagerTest, public ::testing::WithParamInterface<RepeatedUnload> {};

TEST_P(RepeatedUnloadTest, EveryRequestCompletesAndEachSceneGoesOnce) {
  SceneManager& scenes = engine.Scenes();
  // The single mode also removes the untitled scene, so every case starts from exactly
  // "Preloader", "Level 1" and "Level 2".
  scenes.LoadScene("Preloader", LoadSceneMode::Single);
  scenes.LoadScene("Level 1");
  scenes.LoadScene("Level 2");
  // A single-mode load asked for a frame earlier completes with this frame's requests.
  AsyncOperationRef single;
  if (GetParam().singleLoadCompletes) {
    single = scenes.LoadSceneAsync("Main", LoadSceneMode::Single);
    // Uses up the first of the two ticks the load needs, so that it completes in the next one,
    // together with the requests made below.
    engine.Tick(0.1f);
    ASSERT_FALSE(single->IsDone());
  }
  std::vector<AsyncOperationRef> ops = GetParam().requests(scenes);
  // The load must complete as well: in InTheFrameASingleLoadCompletes two unloads and the load
  // make 3 completions.
  if (single) ops.push_back(single);
  int completions = 0;
  std::vector<Subscription> listeners;
  for (const AsyncOperationRef& op : ops) listeners.push_back(op->Completed.Subscribe(&completions, [&] { ++completions; }));
  engine.Tick(0.1f);
  // The first tick should finish everything; the second would bring out a completion announced
  // twice or a scene that is touched after its removal.
  engine.Tick(0.1f);
  for (const AsyncOperationRef& op : ops) EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(completions, static_cast<int>(ops.size()));
  EXPECT_EQ(Loaded(), GetParam().loadedAfter);
  const std::vector<std::string>& after = GetParam().loadedAfter;
  const bool levelOneStays = std::find(after.begin(), after.end(), "Level 1") != after.end();
  // The objects must agree with the names: a Prop may be found only while "Level 1" is loaded.
  EXPECT_EQ(engine.FindObjectOfType<Prop>() != nullptr, levelOneStays);
}

// The scene must still be loaded, as the result of the lookup is dereferenced without a check.
Scene& Named(SceneManager& scenes, const char* name) { return *scenes.GetSceneByName(name); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedUnloadTest,
    ::testing::Values(
        RepeatedUnload{"TwiceInOneFrame", false,
                       [](SceneManager& s) {
                         // Braced lists are evaluated from left to right. The second lookup still
                         // finds the scene, because the first request removes nothing before the
                         // tick.
                         return std::vector{s.UnloadSceneAsync(Named(s, "Level 1")),
                                            s.UnloadSceneAsync(Named(s, "Level 1"))};
                       },
                       {"Preloader", "Level 2"}},
        RepeatedUnload{"ByNameAndBySceneInOneFrame", false,
                       [](SceneManager& s) {
                         // The two overloads must lead to the same pending unload, whether the
                         // scene is given by name or by reference.
                         return std::vector{s.UnloadSceneAsync("Level 1"), s.UnloadSceneAsync(Named(s, "Level 1"))};
                       },
                       {"Preloader", "Level 2"}},
        RepeatedUnload{"ThenAnImmediateSingleLoad", false,
                       [](SceneManager& s) {
                         std::vector ops{s.UnloadSceneAsync(Named(s, "Level 1"))};
                         // Replaces all scenes at once while the unload above is still waiting.
                         // When the tick reaches that request its scene is already gone, yet the
                         // operation must complete.
                         s.LoadScene("Main", LoadSceneMode::Single);
                         return ops;
                       },
                       {"Main"}},
        RepeatedUnload{"InTheFrameASingleLoadCompletes", true,
                       [](SceneManager& s) {
                         // Both scenes are also removed by the single-mode load that completes in
                         // this frame, so each has two reasons to go but may go only once. "Level
                         // 2" goes through the load alone.
                         return std::vector{s.UnloadSceneAsync(Named(s, "Level 1")),
                                            s.UnloadSceneAsync(Named(s, "Preloader"))};
                       },
                       {"Main"}},
        RepeatedUnload{"TwiceInTheFrameASingleLoadCompletes", true,
                       [](SceneManager& s) {
                         // Three causes meet on one scene here: two unload requests and the load
                         // that replaces everything.
                         return std::vector{s.UnloadSceneAsync(Named(s, "Level 1")),
                                            s.UnloadSceneAsync(Named(s, "Level 1"))};
                       },
                       {"Main"}},
        RepeatedUnload{"AskedAgainByItsOwnTeardown", false,
                       [](SceneManager& s) { return std::vector{s.UnloadSceneAsync(Named(s, "Level 2"))}; },
                       {"Preloader", "Level 1"}},
        RepeatedUnload{"AskedAgainByItsOwnTeardownInTheFrameASingleLoadCompletes", true,
                       [](SceneManager& s) { return std::vector{s.UnloadSceneAsync(Named(s, "Level 2"))}; },
                       {"Main"}},
        RepeatedUnload{"OfThePersistArea", false,
                       [](SceneManager& s) { return std::vector{s.UnloadSceneAsync(s.PersistentScene())}; },
                       {"Preloader", "Level 1", "Level 2"}}),
    [](const ::testing::TestParamInfo<RepeatedUnload>& info) { return info.param.name; });

}  // namespace
}  // namespace lv

// Scene singletons: the first live manager is adopted, moved to the root and persists;
// later duplicates stay put; direct users of the wrapper destroy their duplicates.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/NotImplementedError.h"
#include "game/core/EmbeddedSceneSingleton.h"
#include "game/core/SceneExtensions.h"
#include "game/core/SceneSingleton.h"
#include "game/core/StaticUtility.h"

namespace lv {
namespace {

// Exercises how one live component becomes the shared instance and what happens to its duplicates.
// Manager inherits that behaviour, EarlyReader asks for the instance inside its own creation step,
// and Direct builds the wrapper by hand. Tests add components in a chosen order, then compare
// Instance, the parent and the scene, ticking the engine after a destroy or unload so that it has
// taken effect. The null and false expectations also count on no instance or shutdown flag being
// carried over from an earlier test.
class Manager : public SceneSingleton<Manager> {
 public:
  explicit Manager(int id = 0) : id(id) {}
  int id;
};

// Reads Manager::Instance from its creation step.
class EarlyReader : public Component {
 public:
  // Stays null if no manager could be found at creation, which is how the test tells the two
  // outcomes apart.
  Manager* seen = nullptr;
  void OnCreate() override { seen = Manager::Instance(); }
};

// A direct user of the wrapper, as a generation manager is.
class Direct : public Component {
 public:
  // The wrapper is a local that ends with this call, so the adopted instance has to be kept
  // outside it; the tests read it back through another wrapper built on nullptr.
  void OnCreate() override { EmbeddedSceneSingleton<Direct> wrapper(this); }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so objects and scenes are not shared
  // between tests.
  Engine engine;
};

TEST_F(SceneSingletonTest, FirstCreatedIsAdoptedMovedToTheRootAndPersists) {
  engine.Scenes().Register("Main", 1, [](Scene& s) {
    SceneObject& holder = s.CreateObject("Holder");
    holder.SetLocalPosition({5, 0, 0});
    SceneObject& first = holder.CreateChild("First");
    first.SetLocalPosition({1, 0, 0});
    first.AddComponent<Manager>(1);
    // Created after First's manager, so this one is the duplicate.
    s.CreateObject("Second").AddComponent<Manager>(2);
  });
  Scene* main = engine.Scenes().LoadScene("Main");
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->id, 1);
  EXPECT_EQ(m->Owner().Parent(), nullptr);
  // Holder at 5 plus First's local 1 gives 6. Keeping only the local position through the move to
  // the root would give 1.
  EXPECT_NEAR(m->Owner().Position().x, 6, 1e-5f) << "world placement kept";
  EXPECT_EQ(m->Owner().GetScene(), &engine.Scenes().PersistentScene());
  // Second was the last root created in this scene, so back() finds it.
  Manager* second = main->RootObjects().back()->GetComponent<Manager>();
  ASSERT_NE(second, nullptr) << "the duplicate stays where it is";
  EXPECT_EQ(second->id, 2);

  // The unload is asynchronous; the tick gives it a frame to happen before the checks.
  engine.Scenes().UnloadSceneAsync(*main);
  engine.Tick(0.1f);
  EXPECT_EQ(Manager::Instance(), m) << "survives the unload of its scene";
  // The flag is true here while Instance still returns m, so it cannot be read as proof that the
  // manager is gone.
  EXPECT_TRUE(Manager::IsShuttingDown()) << "destroying the duplicate set the flag";
}

TEST_F(SceneSingletonTest, ReadingInstanceBeforeTheManagersCreationStepAdoptsThroughTheSearch) {
  EarlyReader* reader = nullptr;
  {
    // Reader is added before M, so its creation step would find nothing if it ran at once. The
    // scope holds creation steps back until both objects exist.
    Engine::ConstructionScope scope(engine);
    reader = &engine.CreateObject("Reader").AddComponent<EarlyReader>();
    engine.CreateObject("M").AddComponent<Manager>(7);
  }
  ASSERT_NE(reader->seen, nullptr);
  EXPECT_EQ(reader->seen->id, 7);
  EXPECT_EQ(Manager::Instance(), reader->seen);
}

TEST_F(SceneSingletonTest, NoManagerYieldsNullAndTheNextReadSearchesAgain) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  SceneObject& inactive = engine.CreateObject("Off");
  inactive.SetActive(false);
  inactive.AddComponent<Manager>(1);
  // This second null must not be remembered either, since the same call has to succeed once the
  // object is switched on.
  EXPECT_EQ(Manager::Instance(), nullptr) << "inactive objects are not found";
  inactive.SetActive(true);  // its creation step registers it now
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 1);
}

TEST_F(SceneSingletonTest, ShutdownStopsAdoptionAndADestroyedManagerReadsAsGone) {
  Manager& m = engine.CreateObject("M").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &m);
  m.Owner().Destroy();
  // The destroy is carried out by the tick, and only then is the flag checked.
  engine.Tick(0.1f);
  EXPECT_TRUE(Manager::IsShuttingDown());
  EXPECT_EQ(Manager::Instance(), nullptr);
  engine.CreateObject("Late").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr) << "the wrapper is set once and never replaced";
}

TEST_F(SceneSingletonTest, QuitSetsTheShutdownFlag) {
  engine.CreateObject("M").AddComponent<Manager>();
  // False with a live manager, so the true below can only come from Quit.
  EXPECT_FALSE(Manager::IsShuttingDown());
  engine.Quit();
  EXPECT_TRUE(Manager::IsShuttingDown());
}

TEST_F(SceneSingletonTest, DirectWrapperUsersDestroyDuplicatesWhileTheFirstLives) {
  SceneObject& holder = engine.CreateObject("Holder");
  SceneObject& first = holder.CreateChild("First");
  Ref<Direct> a(first.AddComponent<Direct>());
  EXPECT_EQ(first.Parent(), nullptr) << "adopted and moved to the root";
  SceneObject& second = engine.CreateObject("Second");
  Ref<SceneObject> secondRef(second);
  second.AddComponent<Direct>();
  engine.Tick(0.1f);
  EXPECT_FALSE(secondRef) << "the duplicate's whole object is destroyed";
  // A wrapper built on nullptr adopts nothing and serves only to read the shared instance.
  EXPECT_EQ(EmbeddedSceneSingleton<Direct>(nullptr)._Instance(), a.Get());

  // Unlike a Manager, whose wrapper is never replaced, a dead Direct leaves its place free for the
  // next one.
  a->Owner().Destroy();
  engine.Tick(0.1f);
  SceneObject& holder2 = engine.CreateObject("Holder2");
  // Made as a child on purpose: the null parent checked below can then only come from adoption.
  SceneObject& third = holder2.CreateChild("Third");
  Direct& c = third.AddComponent<Direct>();
  engine.Tick(0.1f);
  EXPECT_EQ(third.Parent(), nullptr) << "after the first died, the next one is adopted";
  EXPECT_EQ(EmbeddedSceneSingleton<Direct>(nullptr)._Instance(), &c);
}

TEST_F(SceneSingletonTest, FindObjectOfTypeInOneSceneSkipsInactiveObjects) {
  engine.Scenes().Register("Level", -1, [](Scene& s) {
    SceneObject& off = s.CreateObject("Off");
    off.AddComponent<Direct>();
    off.SetActive(false);
    // The reader sits on a child, so the search has to go below the scene's roots to find it.
    s.CreateObject("A").CreateChild("B").AddComponent<EarlyReader>();
  });
  Scene* level = engine.Scenes().LoadScene("Level");
  EXPECT_EQ(SceneExtensions::FindObjectOfType<Direct>(*level), nullptr);
  EXPECT_NE(SceneExtensions::FindObjectOfType<EarlyReader>(*level), nullptr);
}

TEST(StaticUtilityTest, InvokingAStaticConstructorFailsAsNotImplemented) {
  try {
    // Returning normally reaches FAIL, and an exception of another type is not caught here, so it
    // fails the test too.
    GenericExtensions::InvokeStaticConstructor(42, {});
    FAIL();
  } catch (const NotImplementedError& e) {
    EXPECT_STREQ(e.what(),
                 "There is some kind of problem. Not a problem to call base class static constructor though. Weird.");
  }
}

}  // namespace
}  // namespace lv

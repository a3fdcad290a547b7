// The lifecycle order, recorded by probe components: a tutorial of the object model too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// Records hook calls as strings in one list and compares whole sequences, so a missing, extra or
// misplaced call fails. The list is global because the engine creates the components and several
// of them write to it. The fixture empties it before each test, and tests empty it again to look
// at one phase alone. Tick runs a single frame of the given seconds, and destruction asked for
// earlier is carried out at the end of it. Small helper components further down add others
// mid-frame, count physics steps, or sleep when idle.
std::vector<std::string> g_calls;

// Writes its name and the hook for each override. It leaves out OnPhysicsStep, so the steps a long
// tick takes do not show up in its sequences.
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
  // The list outlives each test's engine, so entries left from the test before must not reach this
  // one.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, HelloWorld) {
  SceneObject& bride = engine.CreateObject("Bride");
  // The create and enable hooks run inside this call, before any tick.
  bride.AddComponent<Probe>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable"}));
  engine.Tick(1.0f / 60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame", "a:after"}));
  g_calls.clear();
  bride.Destroy();
  EXPECT_TRUE(g_calls.empty()) << "destruction is deferred to the end of the frame";
  // Taken after Destroy and still valid, since the object lives until the end of the next tick.
  Ref<SceneObject> ref(bride);
  EXPECT_TRUE(ref);
  // An object marked for destruction still gets its frame and after-frame hooks; disable and
  // destroy follow in that order.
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
  // Makes up for the creation that was held back: create runs first, then enable.
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:create", "c:enable"}));
  parent.SetActive(false);
  EXPECT_EQ(g_calls.back(), "c:disable");
  // The two flags differ here: the child's own setting stays true while its inactive parent keeps
  // it out of play.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, ConstructionScopeDefersHooksUntilTheHierarchyIsBuilt) {
  {
    // Holds the hooks back until the scope closes. They then run in building order, each
    // component's create and enable together, when the whole hierarchy already exists.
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
  // Quit has to reach components on inactive objects too. The disable entry this causes is cleared
  // below.
  b.SetActive(false);
  g_calls.clear();
  engine.Quit();
  // The second call must add nothing.
  engine.Quit();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:quit", "b:quit"}));
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Adds a probe to its own object from inside a per-frame hook.
class Spawner : public Component {
 public:
  void OnFrame() override {
    if (!spawned_) {
      // Without the flag a new probe would be added in every frame.
      spawned_ = true;
      Owner().AddComponent<Probe>("late");
    }
  }

 private:
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
  engine.CreateObject("S").AddComponent<Spawner>();
  engine.Tick(0.1f);
  // Create and enable run at once, but first, frame and after all wait for the next tick, even
  // though this tick's after-frame hooks were still to come.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late:create", "late:enable"}));
  g_calls.clear();
  engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late:first", "late:frame", "late:after"}));
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsHooksAndReenablingKeepsTheFirstFrameOnce) {
  Probe& p = engine.CreateObject("A").AddComponent<Probe>("a");
  engine.Tick(0.1f);
  g_calls.clear();
  p.SetEnabled(false);
  engine.Tick(0.1f);
  p.SetEnabled(true);
  engine.Tick(0.1f);
  // The tick while disabled leaves no trace between disable and enable, and there is no second
  // "a:first".
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:disable", "a:enable", "a:frame", "a:after"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  SceneObject& o = engine.CreateObject("O");
  Probe& a = o.AddComponent<Probe>("a");
  o.AddComponent<Probe>("b");
  Ref<Probe> ref(a);
  a.Destroy();
  EXPECT_EQ(o.GetComponent<Probe>(), &a) << "still there until the end of the frame";
  engine.Tick(0.1f);
  EXPECT_FALSE(ref);
  // The lookup now finds b; before the tick it returned a, the first one added.
  ASSERT_NE(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.Components().size(), 1u);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "a:destroy"), g_calls.end());
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndTheirComponents) {
  SceneObject& parent = engine.CreateObject("P");
  SceneObject& child = parent.CreateChild("C");
  child.AddComponent<Probe>("c");
  parent.AddComponent<Probe>("p");
  Ref<SceneObject> childRef(child);
  g_calls.clear();
  parent.Destroy();
  EXPECT_TRUE(childRef);
  engine.Tick(0.1f);
  EXPECT_FALSE(childRef);
  // The parent was the scene's only root, and the child went with it instead of becoming a root
  // itself.
  EXPECT_EQ(engine.Scenes().ActiveScene()->RootObjects().size(), 0u);
  // children are torn down before their parent
  const auto c = std::find(g_calls.begin(), g_calls.end(), "c:destroy");
  const auto p = std::find(g_calls.begin(), g_calls.end(), "p:destroy");
  // Both entries must exist before their order is compared, because an iterator at the end would
  // make the comparison meaningless.
  ASSERT_NE(c, g_calls.end());
  ASSERT_NE(p, g_calls.end());
  EXPECT_LT(c, p);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

class Stepper : public Component {
 public:
  void OnFirstFrame() override { g_calls.push_back("first"); }
  void OnPhysicsStep() override {
    g_calls.push_back("step");
    // During a physics step DeltaTime reports the fixed step, so code shared with OnFrame can use
    // the same call.
    EXPECT_FLOAT_EQ(GetEngine().GetTime().DeltaTime(), GetEngine().GetTime().FixedDeltaTime());
  }
  void OnFrame() override { g_calls.push_back("frame"); }
};

TEST_F(LifecycleTest, PhysicsStepsRunAtTheFixedStepBetweenTheFirstFrameAndThePerFrameHooks) {
  engine.CreateObject("S").AddComponent<Stepper>();
  engine.Tick(0.05f);  // two steps of 0.02, 0.01 carried over
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "step", "step", "frame"}));
  g_calls.clear();
  engine.Tick(0.005f);  // 0.015 carried: no step
  engine.Tick(0.005f);  // 0.02: one step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"frame", "step", "frame"}));
  g_calls.clear();
  // Scaled by 0, the whole second adds nothing to the time carried for physics. OnFrame still
  // runs, with a delta of 0.
  engine.GetTime().SetTimeScale(0);
  engine.Tick(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"frame"})) << "frozen time takes no physics step";
  EXPECT_EQ(engine.GetTime().DeltaTime(), 0);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Four ticks are counted, but the NaN and negative ones add no time. Both bad scales become 0, so
// the last tick moves real time from 0.5 to 1.0 and leaves game time at 0.5.
TEST_F(LifecycleTest, BadFrameTimesAndScalesLeaveTheClocksFinite) {
  engine.Tick(0.5f);
  engine.Tick(std::nanf(""));
  engine.Tick(-1);
  engine.GetTime().SetTimeScale(std::nanf(""));
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  engine.GetTime().SetTimeScale(-2);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0);
  engine.Tick(0.5f);
  EXPECT_DOUBLE_EQ(engine.GetTime().GameTime(), 0.5);
  EXPECT_DOUBLE_EQ(engine.GetTime().RealTime(), 1.0);
  EXPECT_EQ(engine.GetTime().FrameCount(), 4u);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Counts its frames while it has work; with none left it leaves the frame's hooks.
class Napper : public Component {
 public:
  explicit Napper(std::string name) : name_(std::move(name)) {}
  void OnFrame() override {
    // Finding no work takes a visit of its own: with work 2 it records in two frames and falls
    // asleep in the third.
    if (work == 0) {
      SleepFrameHook();
      return;
    }
    --work;
    g_calls.push_back(name_);
    if (wake) wake->Wake(3);
  }
  // Replaces the remaining work instead of adding to it. The work is set before the hook wakes, so
  // the next visit has something to do.
  void Wake(int frames) {
    work = frames;
    WakeFrameHook();
  }
  int work = 0;
  // Not owned. While set, it is woken for 3 frames each time this component does work.
  Napper* wake = nullptr;

 private:
  std::string name_;
};

TEST_F(LifecycleTest, AComponentAsleepIsNotVisitedAndWakesWhereverItIsWoken) {
  Napper& a = engine.CreateObject("A").AddComponent<Napper>("a");
  Napper& b = engine.CreateObject("B").AddComponent<Napper>("b");
  engine.Tick(0.1f);  // first frames, then both find nothing to do
  engine.Tick(0.1f);
  EXPECT_TRUE(a.FrameHookAsleep());
  EXPECT_TRUE(b.FrameHookAsleep());
  EXPECT_TRUE(g_calls.empty());

  // Woken between frames: runs from the next frame, for as long as it has work.
  a.Wake(2);
  EXPECT_FALSE(a.FrameHookAsleep());
  a.WakeFrameHook();  // waking an awake component changes nothing
  // Two frames of work, one to fall asleep, and one more to show that it stays asleep.
  for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a"}));
  EXPECT_TRUE(a.FrameHookAsleep());

  // Woken by another component's frame hook while the hooks run: from the next frame on.
  g_calls.clear();
  b.wake = &a;
  // Gives b one frame of work, in which it wakes a. The tick records b alone; a's three frames
  // come in the following ticks.
  b.Wake(1);
  engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
  for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a", "a", "a"}));

  // Asleep and disabled, woken: the enabled check still holds. Destroyed asleep: nothing
  // is left of it in the hooks.
  g_calls.clear();
  a.SetEnabled(false);
  // The work is kept while a is disabled, and is done in the first tick after it is enabled again.
  a.Wake(1);
  engine.Tick(0.1f);
  EXPECT_TRUE(g_calls.empty());
  a.SetEnabled(true);
  engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
  // Lets a find its work at 0 and fall asleep before the next step.
  engine.Tick(0.1f);
  EXPECT_TRUE(b.FrameHookAsleep());
  b.Destroy();
  // The list still holds the "a" from above. The first tick adds the second one and removes b at
  // its end; the other tick runs the hooks once more without b.
  a.Wake(1);
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a"}));
}

}  // namespace
}  // namespace lv

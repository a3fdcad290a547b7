// Tween timing, callbacks, lifetime and reuse, driven through the engine's frame loop.
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tween/TweenShortcuts.h"

namespace lv {
namespace {

// Drives tweens frame by frame through Engine::Tick and checks the values written, the callbacks
// fired and the state the handles report. The fixture gives each of its tests a fresh engine, and
// a tween starts either through a free function such as TweenFloat, which takes no engine, or
// through the Tweens service. Nothing moves until a tick, so expectations are counted in frames:
// at time scale 1, sixty ticks make one second. Callbacks hold references to local variables,
// which must outlive the last tick that can reach them. The easing curves are also checked alone,
// without an engine.
constexpr float kFrame = 1.0f / 60;

class TweensTest : public ::testing::Test {
 protected:
  // At time scale 1 a 0.3 s tween needs Run(18) and a 1 s tween is at half time after Run(30).
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // The free start functions feed this same service, so its counts include tweens begun with
  // TweenFloat and the like.
  Tweens& tweens() { return engine.Service<Tweens>(); }
  Engine engine;
};

TEST_F(TweensTest, HelloWorldFloatWithDefaultEasing) {
  float value = -1;
  int completions = 0;
  TweenHandle h = TweenFloat(0, 10, 1, [&](float v) { value = v; });
  h.OnComplete([&] { ++completions; });
  Run(30);
  // Here 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5. The tolerance absorbs the rounding of thirty
  // summed frame times.
  EXPECT_NEAR(value, 7.5f, 1e-3f) << "quadratic ease-out is 0.75 of the way at half time";
  EXPECT_TRUE(h.IsPlaying());
  Run(30);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive()) << "auto-killed after completing";
  // Further frames must neither complete the finished tween again nor leave it among the active
  // ones.
  Run(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, KillMidwayKeepsTheValueAndSkipsCompletion) {
  float value = 0;
  bool completed = false;
  TweenHandle h = TweenFloat(0, 10, 1, [&](float v) { value = v; });
  h.OnComplete([&] { completed = true; });
  Run(30);
  h.Kill();
  const float atKill = value;
  // A live tween would reach 10 within these sixty frames, so an unchanged value shows that the
  // kill stopped it.
  Run(60);
  EXPECT_FLOAT_EQ(value, atKill);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
  h.Kill();  // a dead handle does nothing
  // Calls can still be chained on a handle whose tween is gone, and Restart does not bring the
  // tween back.
  h.SetEase(Ease::Linear).Restart();
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, KillWithCompletionJumpsToTheEnd) {
  float value = 0;
  int completions = 0;
  TweenHandle h = TweenFloat(0, 10, 1, [&](float v) { value = v; });
  h.OnComplete([&] { ++completions; });
  Run(5);
  // Only 5 of 60 frames have run, and no tick follows, so both the end value and the completion
  // must come from inside this call.
  h.Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, AutoKillOffReplaysFromANewStart) {
  // The score panel's use: one int tween, given new values and replayed.
  int shown = 0;
  std::vector<int> seen;
  TweenHandle h = TweenInt(nullptr, 0, 25, 0.3f, [&](int v) {
    shown = v;
    seen.push_back(v);
  });
  // Without this the tween would be dropped when it completes at frame 18, and the handle could
  // not replay it.
  h.SetAutoKill(false);
  Run(18);
  EXPECT_EQ(shown, 25);
  // Active but not playing is the resting state of a finished tween that is kept for replay.
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  // Neighbouring frames may give the same integer, so equal values pass, but a count going up must
  // not step back.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);

  h.ChangeValues(shown, 40, 0.3f).Restart();
  // One frame is 1/18 of 0.3 s. Ease-out gives 1 - (17/18)^2, about 0.11, so 25 to 40 stands near
  // 26.6, strictly between the two ends.
  Run(1);
  EXPECT_GT(shown, 25);
  EXPECT_LT(shown, 40);
  Run(6);  // 0.1 s in: a change in the middle restarts from the number shown
  const int middle = shown;
  h.ChangeValues(middle, 10, 0.3f).Restart();
  Run(1);
  EXPECT_LE(shown, middle);
  // With the single frame before it this makes 18 frames, the whole 0.3 s, so the count lands on
  // 10.
  Run(17);
  EXPECT_EQ(shown, 10);
  EXPECT_TRUE(h.IsActive());
  h.Kill();
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, GameTimeByDefaultRealTimeOnRequest) {
  float game = 0, real = 0;
  TweenFloat(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear);
  TweenFloat(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  // Set after both tweens have started: the clock is looked at on each step, not fixed at the
  // start.
  engine.GetTime().SetTimeScale(0);
  Run(30);
  EXPECT_FLOAT_EQ(game, 0) << "a frozen game clock holds game-time tweens";
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  engine.GetTime().SetTimeScale(0.5f);
  // Thirty frames at half speed are 0.25 s of game time, so the linear game tween reads 0.25. The
  // real-time tween has now had sixty frames and is done.
  Run(30);
  EXPECT_NEAR(game, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(TweensTest, DiesSilentlyWithItsObject) {
  SceneObject& bride = engine.CreateObject("Bride");
  int updates = 0;
  bool completed = false;
  TweenHandle h = TweenPosition(bride, {0, 0, 10}, 1);
  h.OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
  Run(10);
  bride.Destroy();
  Run(1);  // destruction is deferred to the end of this frame
  // Read after the frame in which the destruction takes effect, so that whatever that frame did is
  // already counted.
  const int before = updates;
  Run(60);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

// Holds a plain float inside a component, giving the tests a tween target whose memory goes away
// with its owner.
class Speedometer : public Component {
 public:
  float speed = 0;
};

TEST_F(TweensTest, DiesWithAnOwningComponent) {
  SceneObject& o = engine.CreateObject();
  Speedometer& s = o.AddComponent<Speedometer>();
  float* speed = &s.speed;
  // The setter writes through a raw pointer into the component. The owner passed as a Ref is what
  // ends the tween before that pointer dangles.
  TweenHandle h = TweenFloat(Ref<Object>(&s), 0, 5, 1, [speed](float v) { *speed = v; });
  Run(10);
  s.Destroy();
  Run(2);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, PlacementShortcuts) {
  SceneObject& parent = engine.CreateObject("P");
  parent.SetPosition({1, 0, 0});
  SceneObject& o = parent.CreateChild("C");
  TweenPosition(o, {5, 0, 0}, 0.5f);
  TweenLocalScale(o, {2, 2, 2}, 0.5f);
  Run(30);
  // The parent stands at x = 1, so world x = 5 is the same place as local x = 4.
  EXPECT_NEAR(o.Position().x, 5, 1e-4f);
  EXPECT_NEAR(o.LocalPosition().x, 4, 1e-4f);
  EXPECT_NEAR(o.LocalScale().y, 2, 1e-4f);
  // Started once the earlier 0.5 s position tween has finished, so the two do not write the same
  // position. Local (0, 3, 0) under a parent at x = 1 ends at world (1, 3, 0).
  TweenLocalPosition(o, {0, 3, 0}, 0.5f);
  Run(30);
  EXPECT_NEAR(o.Position().y, 3, 1e-4f);
  EXPECT_NEAR(o.Position().x, 1, 1e-4f);
}

TEST_F(TweensTest, RotationTurnsTheShortestWay) {
  SceneObject& o = engine.CreateObject();
  o.SetEulerAngles({0, 350, 0});
  TweenRotation(o, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Run(30);
  // The short way from 350 to 10 is 20 degrees forward, through 360. Rounding may leave the
  // midpoint just under 360 or just over 0, so both are accepted; the long way round would read
  // about 180.
  const float yaw = o.EulerAngles().y;
  EXPECT_TRUE(yaw < 1e-2f || yaw > 360 - 1e-2f) << "halfway from 350 to 10 is 0, got " << yaw;
  Run(30);
  EXPECT_NEAR(o.EulerAngles().y, 10, 1e-3f);
  // Turning around: 180 degrees from the current heading, as the finish walk does.
  TweenRotation(o, o.EulerAngles() + Vec3{0, 180, 0}, 1);
  Run(60);
  // At exactly 180 degrees both directions are equally short, so the end heading is checked and
  // not the path: 10 + 180 = 190.
  EXPECT_NEAR(o.EulerAngles().y, 190, 1e-2f);
}

TEST_F(TweensTest, PunchScaleSwingsAndReturnsToItsStart) {
  SceneObject& label = engine.CreateObject();
  label.SetLocalScale({1, 1, 1});
  float largest = 1, smallest = 1;
  TweenHandle h = PunchScale(label, {0.1f, 0.1f, 0.1f}, 1, 6, 1);
  // The update callback sees the scale after each step, so the extremes are gathered frame by
  // frame. Both start at 1, and a label that never moved would fail the bounds below.
  h.OnUpdate([&] {
    largest = std::max(largest, label.LocalScale().x);
    smallest = std::min(smallest, label.LocalScale().x);
  });
  Run(60);
  EXPECT_FLOAT_EQ(label.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(label.LocalScale().z, 1);
  EXPECT_GT(largest, 1.05f);
  // The start of 1 plus the punch of 0.1 is the ceiling, with a little room for rounding.
  EXPECT_LE(largest, 1.1f + 1e-5f);
  EXPECT_LT(smallest, 0.97f) << "elasticity 1 swings back past the start";
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, ZeroDurationEndsOnTheFirstStep) {
  int value = -1, completions = 0;
  // Start and end are both 0, so the initial -1 is what shows that the setter ran at all. A zero
  // duration must neither divide by zero nor wait for a second frame.
  TweenInt(nullptr, 0, 0, 0, [&](int v) { value = v; }).OnComplete([&] { ++completions; });
  Run(1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, CallbacksMayKillAndStartTweens) {
  float a = 0, b = 0;
  int bSteps = 0;
  TweenHandle first = TweenFloat(0, 1, 0.1f, [&](float v) { a = v; });
  first.OnComplete([&] {
    // Started from inside the tween stage: first step next frame.
    TweenFloat(0, 1, 1, [&](float v) {
      b = v;
      ++bSteps;
    });
  });
  // Declared before its tween is created so that the callback can capture it by reference. The
  // callback first runs in a tick, when the assignment has already filled the handle.
  TweenHandle self;
  int selfSteps = 0;
  self = TweenFloat(0, 1, 1, [&](float) {
    ++selfSteps;
    self.Kill();  // killing itself from its own callback
  });
  // The 0.1 s tween completes on the sixth of these frames. The one its completion starts must not
  // be stepped within that same frame, hence no step of b until the seventh.
  Run(6);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(bSteps, 0);
  Run(1);
  EXPECT_EQ(bSteps, 1);
  EXPECT_GT(b, 0);
  EXPECT_EQ(selfSteps, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweensTest, PoolSlotsAreReusedAndOldHandlesStayDead) {
  float x = 0, y = 0;
  TweenHandle old = TweenFloat(0, 1, 0.1f, [&](float v) { x = v; });
  Run(10);
  EXPECT_FALSE(old.IsActive());
  // Measured once the old tween is dead and its slot is free, so an unchanged size after the next
  // start means that slot was taken again.
  const int pool = tweens().PoolSize();
  TweenHandle fresh = TweenFloat(0, 1, 1, [&](float v) { y = v; });
  EXPECT_EQ(tweens().PoolSize(), pool) << "the dead tween's slot is reused";
  old.Kill();  // must not touch the new tween in the same slot
  Run(1);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_GT(y, 0);
}

TEST_F(TweensTest, AnyValueThroughGetterAndSetter) {
  // Targets added elsewhere (UI opacity, anchored positions) use this generic path.
  SceneObject& o = engine.CreateObject();
  Color tint = Color::Black();
  Vec2 anchored{0, 0};
  Tweens& t = tweens();
  // The getter supplies the start value and the setter receives each step, so the service needs no
  // knowledge of where the value lives.
  t.To<Color>(Ref<Object>(&o), [&] { return tint; }, [&](const Color& c) { tint = c; }, Color::White(), 1)
      .SetEase(Ease::Linear);
  t.To<Vec2>(Ref<Object>(&o), [&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2{0, 500}, 2);
  Run(30);
  EXPECT_NEAR(tint.g, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.a, 1, 1e-6f);
  EXPECT_GT(anchored.y, 0);
  // With the thirty frames before, this makes 120, the full 2 s of the position tween.
  Run(90);
  EXPECT_FLOAT_EQ(anchored.y, 500);
}

TEST_F(TweensTest, AFloatTargetGetsTheValuesASetterWould) {
  // A tween stored straight into a float steps exactly like one written through a setter,
  // whatever its easing, clock, callbacks, replays and mid-way changes.
  struct Case {
    Ease ease;
    bool realTime;
    bool onUpdate;
    float duration;
  };
  // Cases mix default, elastic, bouncing and overshooting easings with both clocks and with
  // durations down to zero, so that the direct path cannot differ from the setter path in just one
  // of them.
  for (const Case& c : {Case{kDefaultEase, false, false, 1}, Case{Ease::Linear, false, false, 0.5f},
                        Case{Ease::InOutElastic, false, true, 0.7f}, Case{Ease::OutBounce, true, false, 1},
                        Case{Ease::InBack, true, true, 0.25f}, Case{kDefaultEase, false, false, 0}}) {
    // Hides the fixture's engine so that each case starts with a fresh clock and pool. TweenFloat
    // takes no engine, and the test relies on these tweens being stepped by this inner one.
    Engine engine;
    float stored = -1, called = -1;
    std::vector<float> storedSeen, calledSeen;
    int storedDone = 0, calledDone = 0;
    TweenHandle direct = TweenFloat(2, 9, c.duration, &stored);
    TweenHandle viaSetter = TweenFloat(2, 9, c.duration, [&](float v) { called = v; });
    for (TweenHandle* h : {&direct, &viaSetter}) {
      // Auto-kill must be off because both tweens are restarted at frame 200, after they have
      // completed.
      h->SetEase(c.ease).SetUpdate(c.realTime).SetAutoKill(false);
    }
    if (c.onUpdate) {
      direct.OnUpdate([&] { storedSeen.push_back(stored); });
      viaSetter.OnUpdate([&] { calledSeen.push_back(called); });
    }
    direct.OnComplete([&] { ++storedDone; });
    viaSetter.OnComplete([&] { ++calledDone; });
    engine.GetTime().SetTimeScale(0.5f);  // a 1 s game-time tween takes 120 frames
    // The slowest case takes 120 frames: restarted at frame 20 it ends near 140, and replayed at
    // 200 it ends near 320. Thus 350 frames cover both runs, and shorter ones rest in between.
    for (int frame = 0; frame < 350; ++frame) {
      if (frame == 20) {  // new values half-way, replayed
        // Each tween restarts from its own current value. The two are equal because the previous
        // frame's check passed.
        direct.ChangeValues(stored, -4.0f, c.duration).Restart();
        viaSetter.ChangeValues(called, -4.0f, c.duration).Restart();
      }
      if (frame == 200) {  // replayed after completion
        // A plain Restart replays the values last set, again ending at -4.
        direct.Restart();
        viaSetter.Restart();
      }
      engine.Tick(kFrame);
      // Compared exactly, without tolerance: both ways must do the same arithmetic, not merely
      // come close.
      ASSERT_EQ(stored, called) << "frame " << frame << ", ease " << static_cast<int>(c.ease);
      ASSERT_EQ(direct.IsPlaying(), viaSetter.IsPlaying()) << frame;
      ASSERT_EQ(direct.Elapsed(), viaSetter.Elapsed()) << frame;
    }
    EXPECT_FLOAT_EQ(stored, -4);
    EXPECT_EQ(storedSeen, calledSeen);
    EXPECT_EQ(storedDone, calledDone);
    // Two is the least. A case that ends before frame 20, such as 0.25 s of real time in 15
    // frames, completes once more before its values are changed.
    EXPECT_GE(storedDone, 2) << "completed before and after the replay";
  }
}

TEST_F(TweensTest, ToAFloatTargetStartsFromItsValue) {
  float speed = 4;
  // No start value is given; it is taken from the target, so 4 to 8 passes 6 at half time.
  TweenHandle h = tweens().To<float>(nullptr, &speed, 8, 1).SetEase(Ease::Linear);
  Run(30);
  EXPECT_NEAR(speed, 6, 1e-4f);
  Run(30);
  // Exact on purpose: the last step must land on the end value itself.
  EXPECT_EQ(speed, 8);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, AFloatTargetInADestroyedComponentIsNeverWritten) {
  // The target lies inside the owner: once the owner is gone nothing may touch it (the
  // sanitizer build would report the write). Targets outside the owner show that the
  // tweens stop writing at once, a completing kill included.
  SceneObject& o = engine.CreateObject();
  Speedometer& s = o.AddComponent<Speedometer>();
  float outside = 0, ending = 0;
  int completions = 0;
  TweenHandle inner = TweenFloat(Ref<Object>(&s), 0, 5, 1, &s.speed);
  TweenHandle outer = TweenFloat(Ref<Object>(&s), 0, 5, 1, &outside);
  TweenHandle completing = TweenFloat(Ref<Object>(&s), 0, 5, 1, &ending);
  completing.OnComplete([&] { ++completions; });
  Run(10);
  EXPECT_GT(s.speed, 0);
  s.Destroy();
  Run(1);  // still alive for the rest of this frame, gone at its end
  // These tweens run from 0 to 5 and cannot produce -1, so any later write would show.
  outside = -1;
  ending = -1;
  // On a live tween this jumps to the end and runs the completion. With the owner gone it must do
  // neither.
  completing.Kill(true);
  EXPECT_EQ(ending, -1);
  EXPECT_EQ(completions, 0);
  Run(1);
  EXPECT_EQ(outside, -1);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(completing.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, KilledTweensLeaveTheOthersInStartOrder) {
  std::vector<int> order;
  // Sized in full beforehand, because the tweens keep pointers to the elements and a growing
  // vector would move them.
  std::vector<float> values(8, 0);
  std::vector<TweenHandle> handles;
  const auto start = [&](int i) {
    handles.push_back(TweenFloat(0, 1, 1, &values[static_cast<size_t>(i)]));
    // The index is captured by value, since the callback runs long after this call has returned.
    handles.back().OnUpdate([&order, i] { order.push_back(i); });
  };
  for (int i = 0; i < 5; ++i) start(i);
  Run(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  handles[1].Kill();
  handles[3].Kill();
  start(5);  // may reuse a killed tween's slot; still steps after the others
  order.clear();
  Run(1);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 5}));
  handles[0].Kill();
  start(6);
  start(7);
  order.clear();
  // Two frames, so the same order must appear twice in a row.
  Run(2);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 5, 6, 7, 2, 4, 5, 6, 7}));
  EXPECT_EQ(values[1], values[3]) << "killed ones stay where they stopped";
  // Tween 2 has had four steps by now and tween 5 only three, so on equal settings it must be
  // further along.
  EXPECT_GT(values[2], values[5]);
  EXPECT_EQ(tweens().ActiveCount(), 5);
  // Handles still reach their own tweens after the others moved up.
  handles[4].Kill();
  handles[6].SetEase(Ease::Linear);
  order.clear();
  Run(1);
  EXPECT_EQ(order, (std::vector<int>{2, 5, 6, 7}));
  // Tween 2 ran in every frame so far, 1 + 1 + 2 + 1 = 5; tween 7 started before the last three.
  EXPECT_NEAR(handles[2].Elapsed(), 5 * kFrame, 1e-6f);
  EXPECT_NEAR(handles[7].Elapsed(), 3 * kFrame, 1e-6f);
  // The new easing applies to the whole elapsed time: 3/60 = 0.05. Tween 7, equally old but on
  // ease-out, is at 1 - 0.95^2, about 0.0975.
  EXPECT_NEAR(values[6], 3 * kFrame, 1e-6f) << "linear from here on";
  EXPECT_GT(values[7], values[6]);
}

TEST(EaseTest, EndsAndKnownMidpoints) {
  // Walks the enum by number, so the values from Linear to InOutBounce must stay contiguous. An
  // easing added outside that range would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f) << e;
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f) << e;
    // Just before the end the curve must already be near 1, or the final step would show as a
    // jump.
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1, 0.05f) << e;
  }
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Expected values are worked by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutSine at
  // 1/3 is the sine of 30 degrees, 0.5.
  for (const Case& c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                        Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                        Case{Ease::InOutQuad, 0.5f, 0.5f}, Case{Ease::InCubic, 0.5f, 0.125f},
                        Case{Ease::OutSine, 1.0f / 3, 0.5f}}) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1) << "back overshoots";
}

TEST_F(TweensTest, ACompletionThatKillsItsOwnTweenKeepsItsCaptures) {
  // Kill(true) runs the completion; the completion kills the tween again. Its captures must
  // live until it returns (the shared pointer is the only owner of the value).
  auto token = std::make_shared<int>(7);
  int seen = 0;
  TweenHandle h = TweenFloat(0, 1, 1, [](float) {});
  h.OnComplete([&seen, &h, token] {
    h.Kill();
    // Read after the inner kill on purpose: had that kill destroyed the running callable, this
    // capture would be gone.
    seen = *token;
  });
  token.reset();
  h.Kill(true);
  EXPECT_EQ(seen, 7);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, KillingOutsideTheStepFreesTheSlotAtOnce) {
  std::vector<TweenHandle> handles;
  std::vector<float> killed(100, -1), fresh(100, -1);
  for (size_t i = 0; i < 100; ++i) handles.push_back(TweenFloat(0, 1, 1, &killed[i]));
  const int pool = tweens().PoolSize();
  for (TweenHandle& h : handles) h.Kill();
  // Starting as many again reuses the killed ones' places without waiting for a step.
  for (size_t i = 0; i < 100; ++i) TweenFloat(1, 2, 1, &fresh[i]);
  EXPECT_EQ(tweens().PoolSize(), pool) << "every killed slot is ready for the next start";
  EXPECT_EQ(tweens().ActiveCount(), 100);
  Run(1);
  // Neither starting nor killing writes the target, so the killed ones keep -1. One step of the
  // new ones gives 1 + (1 - (59/60)^2), about 1.03.
  for (size_t i = 0; i < 100; ++i) {
    ASSERT_EQ(killed[i], -1) << i;
    ASSERT_GT(fresh[i], 1) << i;
    ASSERT_LT(fresh[i], 2) << i;
  }
}

TEST_F(TweensTest, ACallbackThatGrowsThePoolKeepsItsCaptures) {
  // Starting many tweens from a completion grows the pool under the running callable.
  auto token = std::make_shared<int>(3);
  int seen = 0, started = 0;
  // Lasts one frame, so the completion runs inside the first tick, while the service is stepping
  // its tweens.
  TweenHandle h = TweenFloat(0, 1, kFrame, [](float) {});
  h.OnComplete([&seen, &started, token] {
    for (int i = 0; i < 1000; ++i, ++started) TweenFloat(0, 1, 1, [](float) {});
    seen = *token;
  });
  token.reset();
  // The second frame steps the thousand new tweens. They last 1 s, so all are still active, while
  // the one that started them is gone.
  Run(2);
  EXPECT_EQ(started, 1000);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(tweens().ActiveCount(), 1000);
}

}  // namespace
}  // namespace lv

// Deferred calls: game-time waits follow the time scale, real-time waits do not, and the
// routine dies with the object that runs it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/DeferredInvoker.h"

namespace lv {
namespace {

// Empty on purpose: routines are started on a component, and this one adds no behaviour of its
// own.
class Host : public Component {};

class DeferredInvokerTest : public ::testing::Test {
 protected:
  // Must be declared before host, whose initialiser already creates an object in it.
  Engine engine;
  Host& host = engine.CreateObject("Host").AddComponent<Host>();
  // Real seconds until `done`, in frames of 0.1 s; -1 when not within `limit` frames.
  float RealSecondsUntil(const bool& done, int limit = 100) {
    // The flag comes in by reference, so a change made by the routine during Tick is seen straight
    // after that frame. A flag set in frame 20 gives 20 / 10 = 2 seconds.
    for (int i = 1; i <= limit; ++i) {
      engine.Tick(0.1f);
      if (done) return static_cast<float>(i) / 10;
    }
    return -1;
  }
};

TEST_F(DeferredInvokerTest, GameSecondsStretchUnderSlowMotionRealSecondsDoNot) {
  engine.GetTime().SetTimeScale(0.5f);
  bool game = false, real = false;
  host.StartRoutine(DeferredInvoker::InvokeAfter(2, [&] { game = true; }));
  host.StartRoutine(DeferredInvoker::InvokeAfterRealtime(2, [&] { real = true; }));
  EXPECT_FLOAT_EQ(RealSecondsUntil(real), 2);
  EXPECT_FALSE(game);
  // The count starts afresh with each call. At half speed 2 game seconds last 4 real ones, and 2
  // of those went by while waiting for the other flag.
  EXPECT_FLOAT_EQ(RealSecondsUntil(game), 2) << "4 real seconds in all";
}

TEST_F(DeferredInvokerTest, FrozenTimeHoldsGameWaitsUntilTheScaleRises) {
  engine.GetTime().SetTimeScale(0);
  bool game = false, real = false;
  host.StartRoutine(DeferredInvoker::InvokeAfter(1, [&] { game = true; }));
  host.StartRoutine(DeferredInvoker::InvokeAfterRealtime(1, [&] { real = true; }));
  EXPECT_FLOAT_EQ(RealSecondsUntil(real), 1);
  // Thirty frames are 3 real seconds, well past the wait of 1, yet no game time has gone by.
  EXPECT_EQ(RealSecondsUntil(game, 30), -1);
  engine.GetTime().SetTimeScale(1);
  // The whole second is still to run, as the freeze used up none of it.
  EXPECT_FLOAT_EQ(RealSecondsUntil(game), 1);
}

TEST_F(DeferredInvokerTest, BuiltInAndCustomWaitsRunTheActionOnce) {
  int frameCalls = 0, customCalls = 0;
  struct TwoPolls : CustomWait {
    int polls = 0;
    // The first poll counts 1 and asks for more waiting; the second counts 2 and lets the routine
    // go on.
    bool KeepWaiting() override { return ++polls < 2; }
  };
  host.StartRoutine(DeferredInvoker::InvokeAfter(NextFrame(), [&] { ++frameCalls; }));
  host.StartRoutine(DeferredInvoker::InvokeAfter(std::make_unique<TwoPolls>(), [&] { ++customCalls; }));
  engine.Tick(0.1f);
  EXPECT_EQ(frameCalls, 1);
  // One frame is enough for NextFrame but not for the wait that needs two polls.
  EXPECT_EQ(customCalls, 0);
  // The extra frames give a routine that wrongly repeated its action the chance to do so.
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_EQ(frameCalls, 1);
  EXPECT_EQ(customCalls, 1);
}

TEST_F(DeferredInvokerTest, NotStartedDeactivatedOrActionlessRoutinesRunNothing) {
  bool ran = false;
  { Routine unused = DeferredInvoker::InvokeAfter(0.1f, [&] { ran = true; }); }
  host.StartRoutine(DeferredInvoker::InvokeAfter(0.5f, [&] { ran = true; }));
  host.StartRoutine(DeferredInvoker::InvokeAfter(0.1f, nullptr));
  // Deactivating before the first tick ends the routines just started, and activating again does
  // not bring them back; otherwise the 0.5 s wait would set the flag within the 20 frames below.
  host.Owner().SetActive(false);
  host.Owner().SetActive(true);
  EXPECT_EQ(RealSecondsUntil(ran, 20), -1);
  // The ended routines must also leave the scheduler's list, not just stay silent in it.
  EXPECT_EQ(engine.Routines().Count(), 0);
}

}  // namespace
}  // namespace lv

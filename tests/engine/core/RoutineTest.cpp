// Frame routines: the first segment runs inside the start call; game seconds follow the
// time scale, real seconds do not; routines die with their object's activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// Drives coroutines on an engine that is ticked by hand, so each test decides how many frames pass
// and how long they are. The fixture owns the engine and one object whose Host component starts
// the routines. The routines write to logs, flags and counters that are locals of the test, held
// by reference, so these must stay alive while the engine ticks. After each run the tests compare
// what was written, and often check that the engine's count of running routines is back to zero.
class Host : public Component {};

class RoutineFixture : public ::testing::Test {
 protected:
  Engine engine;
  // Initialised from engine, so it must stay declared after it: members are built in order of
  // declaration.
  Host& host = engine.CreateObject("Host").AddComponent<Host>();
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
};

// Two waits split the body into three segments, and the log shows how many of them have run.
Routine Steps(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame();
  log.push_back(2);
  co_await NextFrame();
  log.push_back(3);
}

TEST_F(RoutineFixture, FirstSegmentRunsInsideStartThenOneSegmentPerFrame) {
  std::vector<int> log;
  host.StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<int>{1}));
  Run(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  Run(5);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(engine.Routines().Count(), 0);
}

// The wait is a parameter by value, so it lives in the coroutine's own frame while suspended. done
// stays false for as long as the wait lasts, and for good if the routine is dropped.
Routine After(RoutineWaitAwaiter wait, bool& done) {
  co_await std::move(wait);
  done = true;
}

struct TimingCase {
  float scale;
  bool gameSeconds;
  int framesUntilDone;  // frames of 0.1 s real time; -1: never within 100 frames
};

class RoutineTimingTest : public RoutineFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineTimingTest, WaitsFollowTheRightClock) {
  const TimingCase c = GetParam();
  engine.GetTime().SetTimeScale(c.scale);
  bool done = false;
  host.StartRoutine(After(c.gameSeconds ? WaitSeconds(2) : WaitRealSeconds(2), done));
  int frames = 0;
  // A wait on stopped game time would loop for ever, so the count ends at 100 frames, 10 s of real
  // time, and is reported as -1.
  while (!done && frames < 100) {
    engine.Tick(0.1f);
    ++frames;
  }
  EXPECT_EQ(done ? frames : -1, c.framesUntilDone);
}

// Both waits last 2 s. At scale 0.5 a frame of 0.1 s adds 0.05 s of game time, so the game wait
// needs 40 frames while the real one still needs 20.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimingTest,
                         ::testing::Values(TimingCase{1, true, 20}, TimingCase{0.5f, true, 40},
                                           TimingCase{0, true, -1}, TimingCase{1, false, 20},
                                           TimingCase{0.5f, false, 20}, TimingCase{0, false, 20}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                           // Test names may not hold a dot, so the scale is written times 100: 0.5
                           // becomes GameSecondsAtScale50.
                           return std::string(info.param.gameSeconds ? "Game" : "Real") + "SecondsAtScale" +
                                  std::to_string(static_cast<int>(info.param.scale * 100));
                         });

TEST_F(RoutineFixture, GameSecondsResumeOnceTheScaleRisesAgain) {
  engine.GetTime().SetTimeScale(0);
  bool done = false;
  host.StartRoutine(After(WaitSeconds(1), done));
  // Fifty frames at scale 0 add nothing to the wait but do not end it either; ten frames of 0.1 s
  // at scale 1 then make up the whole second.
  Run(50);
  EXPECT_FALSE(done);
  engine.GetTime().SetTimeScale(1);
  Run(10);
  EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, ConditionAndPhysicsStepWaits) {
  bool flag = false, afterCondition = false, afterStep = false;
  host.StartRoutine(After(WaitUntil([&] { return flag; }), afterCondition));
  host.StartRoutine(After(WaitPhysicsStep(), afterStep));
  engine.Tick(0.001f);  // too short for a physics step
  EXPECT_FALSE(afterStep);
  engine.Tick(0.02f);
  EXPECT_TRUE(afterStep);
  EXPECT_FALSE(afterCondition);
  flag = true;
  // The condition is seen in a frame as short as the one that took no physics step above.
  engine.Tick(0.001f);
  EXPECT_TRUE(afterCondition);
}

Routine CountSteps(int& steps, int times) {
  for (int i = 0; i < times; ++i) {
    co_await WaitPhysicsStep();
    ++steps;
  }
}

// Woken by a step, it starts another routine that at once waits for a step too, so a waiter is
// added while the waiters are being woken.
Routine StepThenStartAnother(Component& host, int& first, int& second) {
  co_await WaitPhysicsStep();
  ++first;
  host.StartRoutine(CountSteps(second, 2));
}

TEST_F(RoutineFixture, StepWaitsBegunAfterStepsWithNoneWaitingAndDuringTheWakeAreAllKept) {
  Run(5, 0.02f);  // steps taken with nobody waiting
  int steps = 0, first = 0, second = 0;
  host.StartRoutine(CountSteps(steps, 3));
  host.StartRoutine(StepThenStartAnother(host, first, second));
  Run(1, 0.02f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "started during the wake, it waits for the next step";
  Run(1, 0.02f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(second, 1);
  Run(3, 0.02f);
  EXPECT_EQ(steps, 3);
  // Both loops have run out by now, so the extra frames must not raise the counters further.
  EXPECT_EQ(second, 2);
  EXPECT_EQ(engine.Routines().Count(), 0);
  host.StartRoutine(CountSteps(steps, 1));  // after steps with none waiting again
  Run(1, 0.02f);
  EXPECT_EQ(steps, 4);
}

// A routine that keeps a buffer of its own across waits, filled with its number.
template <size_t N>
Routine Keeper(int number, int& intact) {
  // The buffer is used on both sides of the waits, so it has to live in the coroutine frame, and N
  // sets the size of that frame. volatile makes the final check read memory again instead of
  // reusing the known number.
  volatile int kept[N];
  for (size_t i = 0; i < N; ++i) kept[i] = number;
  for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  bool same = true;
  for (size_t i = 0; i < N; ++i) same = same && kept[i] == number;
  if (same) ++intact;
}

// Frames are handed out from shared stock, many at once and of several sizes, some ended
// and handed out again while others still run: none may overlap another.
TEST_F(RoutineFixture, ManyRoutinesAliveAtOnceEachKeepTheirOwnFrame) {
  int intact = 0;
  for (int wave = 0; wave < 3; ++wave) {
    for (int k = 0; k < 40; ++k) {
      // Unique to each routine, as k stays below 1000: wave 2, k 5 gives 2005. A frame overwritten
      // by another routine would therefore show a foreign number.
      const int number = wave * 1000 + k;
      if (k % 3 == 0) host.StartRoutine(Keeper<4>(number, intact));
      if (k % 3 == 1) host.StartRoutine(Keeper<40>(number, intact));
      if (k % 3 == 2) host.StartRoutine(Keeper<700>(number, intact));
    }
    // A Keeper ends in the third frame after its start, so two frames leave one to go.
    Run(2);  // the next wave starts while this one still runs
  }
  Run(5);
  // Three waves of 40 routines, each adding one if its buffer is unchanged.
  EXPECT_EQ(intact, 120);
  EXPECT_EQ(engine.Routines().Count(), 0);
}

TEST_F(RoutineFixture, StopByHandleEndsOnlyThatRoutine) {
  bool a = false, b = false;
  RoutineHandle ha = host.StartRoutine(After(NextFrame(), a));
  host.StartRoutine(After(NextFrame(), b));
  host.StopRoutine(ha);
  // The stop takes effect at once, without waiting for a tick.
  EXPECT_FALSE(engine.Routines().IsRunning(ha));
  Run(1);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

TEST_F(RoutineFixture, DeactivationAndDestructionDropRoutines) {
  bool onHost = false, onChild = false;
  SceneObject& child = host.Owner().CreateChild("Child");
  Host& childHost = child.AddComponent<Host>();
  host.StartRoutine(After(WaitSeconds(0.5f), onHost));
  childHost.StartRoutine(After(WaitSeconds(0.5f), onChild));
  // No frame passes between the two calls, so the routines must be dropped by the deactivation
  // itself and not merely paused. The ten frames after it make 1 s, twice the wait.
  host.Owner().SetActive(false);  // the child goes inactive in the hierarchy too
  host.Owner().SetActive(true);
  Run(10);
  EXPECT_FALSE(onHost);
  EXPECT_FALSE(onChild);
  EXPECT_EQ(engine.Routines().Count(), 0);

  bool afterDestroy = false;
  host.StartRoutine(After(WaitSeconds(0.5f), afterDestroy));
  host.Owner().Destroy();
  Run(10);
  EXPECT_FALSE(afterDestroy);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectDoesNothing) {
  bool ran = false;
  host.Owner().SetActive(false);
  // The invalid handle tells the caller that nothing was started.
  EXPECT_FALSE(host.StartRoutine(After(NextFrame(), ran)).Valid());
  Run(3);
  EXPECT_FALSE(ran);
}

Routine Tagged(std::vector<int>& log, int id, int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log.push_back(id);
}

// Routines 1 and 3 end in the first frame, in between 2 and 4, which still wait. Removing the
// ended ones must neither skip nor reorder the rest, nor let one run twice.
TEST_F(RoutineFixture, RoutinesEndingInTheSameFrameDoNotDisturbTheOthers) {
  std::vector<int> log;
  host.StartRoutine(Tagged(log, 1, 1));
  host.StartRoutine(Tagged(log, 2, 2));
  host.StartRoutine(Tagged(log, 3, 1));
  host.StartRoutine(Tagged(log, 4, 2));
  Run(1);
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
  Run(1);
  EXPECT_EQ(log, (std::vector<int>{1, 3, 2, 4}));
  Run(3);
  EXPECT_EQ(log.size(), 4u);
}

Routine Child(std::vector<int>& log) {
  log.push_back(10);
  co_await NextFrame();
  log.push_back(11);
}

// The co_await hands control to the child: its first segment logs 10 still inside the start call,
// and 2 is logged only after the child's 11.
Routine Parent(std::vector<int>& log) {
  log.push_back(1);
  co_await Child(log);
  log.push_back(2);
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItToTheEndFirst) {
  std::vector<int> log;
  host.StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<int>{1, 10}));
  Run(1);
  EXPECT_EQ(log, (std::vector<int>{1, 10, 11, 2})) << "the parent goes on in the frame its child ends";
}

Routine Instant(std::vector<int>& log) {
  log.push_back(5);
  co_return;
}

// Awaits a child that never suspends, first during the start call and then during a tick, so both
// ways into the parent are covered.
Routine ParentOfInstant(std::vector<int>& log) {
  co_await Instant(log);
  log.push_back(6);
  co_await NextFrame();
  co_await Instant(log);
  log.push_back(7);
}

TEST_F(RoutineFixture, AChildThatEndsAtOnceReturnsStraightIntoItsParent) {
  std::vector<int> log;
  host.StartRoutine(ParentOfInstant(log));
  EXPECT_EQ(log, (std::vector<int>{5, 6}));
  Run(1);
  EXPECT_EQ(log, (std::vector<int>{5, 6, 5, 7}));
  EXPECT_EQ(engine.Routines().Count(), 0);
}

TEST_F(RoutineFixture, StoppingTheParentStopsTheChild) {
  std::vector<int> log;
  // The handle is the parent's, although it is the child that is waiting for a frame. Stopping it
  // drops both, so neither 11 nor 2 is logged.
  RoutineHandle h = host.StartRoutine(Parent(log));
  host.StopRoutine(h);
  Run(3);
  EXPECT_EQ(log, (std::vector<int>{1, 10}));
  EXPECT_EQ(engine.Routines().Count(), 0);
}

class Countdown : public CustomWait {
 public:
  explicit Countdown(int n) : n_(n) {}
  // Tests the value before lowering it: Countdown(3) answers true for 3, 2 and 1, then false on
  // the fourth poll. The test below needs four frames, so the start call itself does not poll.
  bool KeepWaiting() override { return n_-- > 0; }

 private:
  int n_;
};

TEST_F(RoutineFixture, CustomWaitIsPolledOncePerFrame) {
  Countdown wait(3);
  bool done = false;
  host.StartRoutine(After(WaitFor(wait), done));
  Run(3);
  EXPECT_FALSE(done);
  Run(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace lv

// The animator: the name hash, triggers and their log, states, the IK pass hook.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// Ten ticks of this length make 0.2 s of state time, the sum the clock test checks.
constexpr float kFrame = 0.02f;

// Googletest builds a fresh fixture for each test, so pending triggers, the log and the pass count
// never carry over. The engine must be declared before the animator reference, because members
// initialise in that order and the component is created through the engine.
class AnimatorTest : public ::testing::Test {
 protected:
  Engine engine;
  Animator& animator = engine.CreateObject("Groom").AddComponent<Animator>();
};

TEST(AnimatorHashTest, StringToHashIsStableAndSigned) {
  // FNV-1a 32-bit: fixed values that never change between runs or builds.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  // The start value 2166136261 is XORed with 0x61 and multiplied by 16777619, which gives
  // 0xE40C292C. That is above the largest int, so the signed hash is -468965076.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
  // The second string is assembled at run time, so equal hashes show that the characters count and
  // not the address of a literal.
  EXPECT_EQ(Animator::StringToHash("Happy"), Animator::StringToHash(std::string("Hap") + "py"));
  EXPECT_NE(Animator::StringToHash("Happy"), Animator::StringToHash("happy"));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Fly"));
}

TEST_F(AnimatorTest, HelloWorldTriggerChangesTheState) {
  animator.SetTrigger("Happy");
  ASSERT_EQ(animator.FiredTriggers().size(), 1u);
  EXPECT_EQ(animator.FiredTriggers()[0].name, "Happy");
  EXPECT_TRUE(animator.WasFired("Happy"));
  EXPECT_EQ(animator.StateName(), "") << "triggers are taken in the animation stage";
  engine.Tick(kFrame);
  EXPECT_EQ(animator.StateName(), "Happy");
  EXPECT_EQ(animator.StateHash(), Animator::StringToHash("Happy"));
  EXPECT_NEAR(animator.StateTime(), kFrame, 1e-6f);
  // With the tick above these make ten. The tick that takes the trigger already counts towards the
  // state's time, hence 10 * 0.02 = 0.2 s and not 0.18.
  for (int i = 0; i < 9; ++i) engine.Tick(kFrame);
  EXPECT_NEAR(animator.StateTime(), 10 * kFrame, 1e-5f);
}

TEST_F(AnimatorTest, TriggersByHashResetAndDisabled) {
  animator.AddName("Sad");
  const int sad = Animator::StringToHash("Sad");
  animator.SetTrigger(sad);
  EXPECT_EQ(animator.FiredTriggers().back().name, "Sad") << "a known name is shown for a hash";
  // No name was added for this number, so the log can only show an empty one.
  animator.SetTrigger(12345);
  EXPECT_EQ(animator.FiredTriggers().back().name, "");
  // Resetting withdraws this trigger alone; "Sad" stays pending and is what the next tick takes.
  animator.ResetTrigger(12345);
  EXPECT_FALSE(animator.IsTriggerPending(12345));
  EXPECT_TRUE(animator.IsTriggerPending(sad));
  engine.Tick(kFrame);
  EXPECT_EQ(animator.StateName(), "Sad");
  // Disabled: nothing is taken, the clock stands still, no IK pass runs.
  int passes = 0;
  const Subscription passesListener = animator.OnAnimatorIK.Subscribe(&passes, [&] { ++passes; });
  animator.SetEnabled(false);
  animator.SetTrigger("Run");
  const float time = animator.StateTime();
  engine.Tick(kFrame);
  EXPECT_EQ(animator.StateName(), "Sad");
  EXPECT_FLOAT_EQ(animator.StateTime(), time);
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(animator.WasFired("Run")) << "the log records every call";
  // A trigger set while disabled stays pending through the skipped tick. The single pass counted
  // below comes from the one enabled tick since the subscription.
  animator.SetEnabled(true);
  engine.Tick(kFrame);
  EXPECT_EQ(animator.StateName(), "Run") << "taken once enabled again";
  EXPECT_EQ(passes, 1);
}

TEST_F(AnimatorTest, TheLogKeepsTheLatestCallsAndRemembersEveryTriggerFired) {
  // A session of a thousand levels, each firing Run, Fly, Run, Win.
  animator.SetTrigger("Happy");
  // This brings the calls to 4001, while the log's size stays at its fixed length.
  for (int level = 0; level < 1000; ++level) {
    for (const char* name : {"Run", "Fly", "Run", "Win"}) animator.SetTrigger(name);
  }
  const auto& log = animator.FiredTriggers();
  ASSERT_EQ(log.size(), Animator::kFiredLogLength);
  EXPECT_EQ(log.back().name, "Win");
  EXPECT_EQ(log[log.size() - 2].name, "Run");
  EXPECT_TRUE(animator.WasFired("Happy")) << "fired long before the log's oldest entry";
  EXPECT_FALSE(animator.WasFired("Sad"));
  // Clearing drops both the log and the separate memory of fired names that WasFired answers from.
  animator.ClearFiredTriggers();
  EXPECT_TRUE(animator.FiredTriggers().empty());
  EXPECT_FALSE(animator.WasFired("Happy"));
}

TEST_F(AnimatorTest, IKPassRunsOncePerFrameAndKeepsGoals) {
  int passes = 0;
  const Subscription passesListener = animator.OnAnimatorIK.Subscribe(&passes, [&] {
    ++passes;
    // Weights are held to 0..1: this 2 is read back as 1, and the look-at weight of -1 as 0.
    animator.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 2);  // clamped
    animator.SetIKPosition(AvatarIKGoal::LeftFoot, {1, 2, 3});
    animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.25f);
    animator.SetIKRotation(AvatarIKGoal::RightHand, math::AngleAxis(90, math::Up));
    animator.SetLookAtPosition({0, 1, 5});
    animator.SetLookAtWeight(-1);
  });
  for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(animator.PassCount(), 3u);
  EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1);
  EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftFoot), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator.GetIKRotationWeight(AvatarIKGoal::RightHand), 0.25f);
  EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::RightFoot), 0) << "untouched goals stay at 0";
  EXPECT_EQ(animator.LookAtPosition(), Vec3(0, 1, 5));
  EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0);
  // Destroy does not cut the animator off at once: the two ticks still bring one more pass, 3 + 1
  // = 4. The animator reference is dead after them, so only the local counter is read.
  animator.Owner().Destroy();
  engine.Tick(kFrame);
  engine.Tick(kFrame);
  EXPECT_EQ(passes, 4) << "no pass after the animator is gone";
}

}  // namespace
}  // namespace lv

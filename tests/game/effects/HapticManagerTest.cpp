// The haptic manager: one feedback per minimum interval, mute, and the plain vibrations.
#include <gtest/gtest.h>

#include "engine/services/RecordingHapticService.h"
#include "game/effects/HapticManager.h"

namespace lv {
namespace {

using Op = RecordingHapticService::Operation;

// Runs a HapticManager inside a real Engine whose haptics service has been swapped for a recorder.
// The tests make requests, move engine time on with Advance, and read the recorded calls to see
// what got through. Spacing between requests comes from ticks alone, so two requests with no
// Advance between them fall at the same moment.
class HapticManagerTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order: engine, recorder, manager. The recorder has to be
  // installed before the manager exists, or the Initialise call made on creation would not be
  // recorded.
  HapticManagerTest()
      : recording(engine.Service<Haptics>().Install<RecordingHapticService>()),
        manager(engine.CreateObject("Haptics").AddComponent<HapticManager>()) {}

  void Advance(float seconds) { engine.Tick(seconds); }

  Engine engine;
  RecordingHapticService& recording;
  HapticManager& manager;
};

TEST_F(HapticManagerTest, CreationInitialisesTheServiceAndTheFirstRequestPlays) {
  EXPECT_EQ(HapticManager::Instance(), &manager);
  EXPECT_EQ(recording.Count(Op::Initialise), 1);
  manager.Vibrate(HapticTypes::LightImpact);
  EXPECT_EQ(recording.Calls().back(), (RecordingHapticService::Call{Op::Haptic, HapticTypes::LightImpact, false}));
}

TEST_F(HapticManagerTest, RequestsCloserThanTheIntervalShareOneFeedback) {
  struct Case { float gap; int played; };
  // A gap of 0.05 s swallows the second request, 0.15 s lets it through, and exactly 0.1 s also
  // plays, so the limit itself counts as far enough apart.
  for (Case c : {Case{0.05f, 1}, Case{0.15f, 2}, Case{0.1f, 2}}) {
    recording.Clear();
    Advance(1);  // well past any earlier feedback
    manager.Vibrate(HapticTypes::LightImpact);
    Advance(c.gap);
    manager.Vibrate(HapticTypes::LightImpact);
    EXPECT_EQ(recording.Count(Op::Haptic), c.played) << "gap " << c.gap;
  }
}

TEST_F(HapticManagerTest, KindsShareTheInterval) {
  manager.TriggerLightImpact();
  Advance(0.05f);
  manager.TriggerWarning();
  EXPECT_EQ(recording.Feedback(), std::vector<HapticTypes>{HapticTypes::LightImpact});
  // Now 0.1 s after the light impact but 0.05 s after the dropped warning. The warning plays, so a
  // dropped request does not restart the interval.
  Advance(0.05f);
  manager.TriggerWarning();
  EXPECT_EQ(recording.Feedback(), (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::Warning}));
}

TEST_F(HapticManagerTest, MuteDropsKindsButNotPlainVibrations) {
  manager.Mute();
  EXPECT_TRUE(manager.Muted());
  manager.TriggerFailure();
  EXPECT_EQ(recording.Count(Op::Haptic), 0);
  manager.TriggerVibrate();  // not muted, and the muted request left the interval free
  EXPECT_EQ(recording.Count(Op::Vibrate), 1);
  manager.TriggerVibrate();  // rate-limited by the vibration just played
  EXPECT_EQ(recording.Count(Op::Vibrate), 1);
  manager.TriggerDefault();  // neither muted nor limited
  manager.TriggerDefault();
  EXPECT_EQ(recording.Count(Op::DeviceVibrate), 2);
  manager.UnMute();
  Advance(0.2f);
  manager.TriggerSuccess();
  EXPECT_EQ(recording.Feedback(), std::vector<HapticTypes>{HapticTypes::Success});
}

TEST_F(HapticManagerTest, ToggleMuteTwiceRestoresTheState) {
  manager.ToggleMute();
  EXPECT_TRUE(manager.Muted());
  manager.ToggleMute();
  EXPECT_FALSE(manager.Muted());
}

TEST_F(HapticManagerTest, FrozenTimeDropsEveryRequestAfterTheFirst) {
  // At scale 0 the ten half-second ticks add no game time, so the interval begun by the first
  // impact never runs out.
  engine.GetTime().SetTimeScale(0);
  manager.TriggerHeavyImpact();
  for (int i = 0; i < 10; ++i) {
    Advance(0.5f);
    manager.TriggerHeavyImpact();
  }
  EXPECT_EQ(recording.Count(Op::Haptic), 1);
}

TEST_F(HapticManagerTest, DisablingReleasesTheService) {
  manager.SetEnabled(false);
  EXPECT_EQ(recording.Calls().back().operation, Op::Release);
}

}  // namespace
}  // namespace lv

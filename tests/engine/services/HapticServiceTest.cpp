// The engine's haptics slot: null by default, replaceable, and recording what it is asked.
#include <gtest/gtest.h>

#include "engine/services/HapticService.h"
#include "engine/services/RecordingHapticService.h"

namespace lv {
namespace {

using Op = RecordingHapticService::Operation;

// Callers reach haptics through the engine's slot, which holds a null service until another is
// installed and goes back to it when nullptr is installed. The recording service stands in for a
// device and keeps each request with its arguments, so tests can compare what was asked and in
// which order. The last test pins the numbers and names of the haptic kinds.
TEST(HapticServiceTest, DefaultServiceAcceptsEveryRequestWithoutADevice) {
  Engine engine;
  HapticService& haptics = engine.Service<Haptics>().Service();
  EXPECT_NE(dynamic_cast<NullHapticService*>(&haptics), nullptr);
  haptics.Initialise();
  // There is no state to read back from here on; the requests only have to return without a
  // device.
  haptics.Haptic(HapticTypes::HeavyImpact, false);
  haptics.Vibrate();
  haptics.DeviceVibrate();
  haptics.Release();
}

TEST(HapticServiceTest, RecordingServiceKeepsCallsInOrder) {
  Engine engine;
  // Install returns the concrete type, which gives access to the record, while the requests below
  // go through the interface as a caller's would.
  auto& recording = engine.Service<Haptics>().Install<RecordingHapticService>();
  HapticService& haptics = engine.Service<Haptics>().Service();
  EXPECT_EQ(&haptics, &recording);
  haptics.Initialise();
  haptics.Haptic(HapticTypes::Warning, false);
  haptics.Haptic(HapticTypes::Success, true);
  haptics.Vibrate();
  haptics.DeviceVibrate();
  haptics.Release();
  using Call = RecordingHapticService::Call;
  // Entries that name only an operation leave type and flag at their defaults, so the comparison
  // also requires calls without arguments to be recorded with those defaults.
  EXPECT_EQ(recording.Calls(), (std::vector<Call>{{Op::Initialise},
                                                  {Op::Haptic, HapticTypes::Warning, false},
                                                  {Op::Haptic, HapticTypes::Success, true},
                                                  {Op::Vibrate},
                                                  {Op::DeviceVibrate},
                                                  {Op::Release}}));
  // Only Haptic calls carry a kind, so the two vibrations do not show up in this list.
  EXPECT_EQ(recording.Feedback(), (std::vector<HapticTypes>{HapticTypes::Warning, HapticTypes::Success}));
  EXPECT_EQ(recording.Count(Op::Haptic), 2);
}

TEST(HapticServiceTest, InstallingNothingRestoresTheNullService) {
  Engine engine;
  // A different service has to be in the slot first, or finding the null one afterwards would
  // prove nothing.
  engine.Service<Haptics>().Install<RecordingHapticService>();
  HapticService& back = engine.Service<Haptics>().Install(nullptr);
  EXPECT_NE(dynamic_cast<NullHapticService*>(&back), nullptr);
}

TEST(HapticServiceTest, KindsKeepThePlatformValues) {
  struct Case { HapticTypes type; int value; const char* name; };
  // Code that casts between int and HapticTypes depends on these values, such as a loop from 0 up
  // to None, which needs them without gaps and None last.
  const Case cases[] = {{HapticTypes::Selection, 0, "Selection"},   {HapticTypes::Success, 1, "Success"},
                        {HapticTypes::Warning, 2, "Warning"},       {HapticTypes::Failure, 3, "Failure"},
                        {HapticTypes::LightImpact, 4, "LightImpact"}, {HapticTypes::MediumImpact, 5, "MediumImpact"},
                        {HapticTypes::HeavyImpact, 6, "HeavyImpact"}, {HapticTypes::None, 7, "None"}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.type), c.value);
    EXPECT_STREQ(ToString(c.type), c.name);
  }
}

}  // namespace
}  // namespace lv

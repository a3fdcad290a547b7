// SDL's rumble behind the haptics interface: without a haptic device (as on CI and most
// desktops) every request is accepted and does nothing, and it can be released twice.
#include <gtest/gtest.h>

#include "engine/gfx/SdlHapticService.h"

namespace lv {
namespace {

TEST(SdlHapticServiceTest, WorksWithoutADevice) {
  SdlHapticService haptics;
  haptics.Initialise();
  haptics.Initialise();  // a second start changes nothing
  for (int kind = 0; kind <= static_cast<int>(HapticTypes::None); ++kind) {
    haptics.Haptic(static_cast<HapticTypes>(kind), kind % 2 == 0);
  }
  haptics.Vibrate();
  haptics.DeviceVibrate();
  haptics.Release();
  haptics.Release();
  EXPECT_FALSE(haptics.HasDevice());
}

TEST(SdlHapticServiceTest, InstallsInTheEngineSlot) {
  Engine engine;
  auto& sdl = engine.Service<Haptics>().Install<SdlHapticService>();
  EXPECT_EQ(&engine.Service<Haptics>().Service(), &sdl);
  sdl.Initialise();
  engine.Service<Haptics>().Service().Haptic(HapticTypes::Success, false);
  sdl.Release();
}

}  // namespace
}  // namespace lv

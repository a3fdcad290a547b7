#include "engine/gfx/SdlHapticService.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/Log.h"

namespace lv {

namespace {

struct Pulse {
  float strength;
  unsigned milliseconds;
};

// How each kind feels on a rumble motor: short and soft for selections and light
// impacts, longer and stronger for outcomes.
Pulse PulseOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return {0.2f, 15};
    case HapticTypes::LightImpact: return {0.3f, 20};
    case HapticTypes::MediumImpact: return {0.5f, 30};
    case HapticTypes::HeavyImpact: return {0.8f, 45};
    case HapticTypes::Success: return {0.5f, 80};
    case HapticTypes::Warning: return {0.6f, 100};
    case HapticTypes::Failure: return {0.9f, 150};
    case HapticTypes::None: break;
  }
  return {0, 0};
}

constexpr Pulse kPlainVibration{0.7f, 400};

}  // namespace

SdlHapticService::~SdlHapticService() { Release(); }

void SdlHapticService::Initialise() {
#ifndef __EMSCRIPTEN__  // a page vibrates through the browser, without a device to open
  if (device_) return;
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      Log::Message(std::string("No haptics on this machine: ") + SDL_GetError());
      return;
    }
    subsystemStarted_ = true;
  }
  if (SDL_NumHaptics() <= 0) return;
  device_ = SDL_HapticOpen(0);
  if (device_ && SDL_HapticRumbleInit(device_) != 0) {
    SDL_HapticClose(device_);
    device_ = nullptr;
  }
#endif
}

void SdlHapticService::Release() {
  if (device_) {
    SDL_HapticClose(device_);
    device_ = nullptr;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystemStarted_ = false;
  }
}

void SdlHapticService::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
  Pulse pulse = PulseOf(type);
  if (pulse.milliseconds == 0) {
    if (defaultToRegularVibrate) Vibrate();
    return;
  }
  Rumble(pulse.strength, pulse.milliseconds);
}

void SdlHapticService::Vibrate() { Rumble(kPlainVibration.strength, kPlainVibration.milliseconds); }

void SdlHapticService::Rumble(float strength, unsigned milliseconds) {
#ifdef __EMSCRIPTEN__
  // A phone's browser vibrates for a time, at its one strength; elsewhere it has no motor.
  (void)strength;
  // Browsers refuse it (with an error) until the player has touched the page.
  EM_ASM({
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate($0);
  }, milliseconds);
#endif
  if (device_) SDL_HapticRumblePlay(device_, strength, milliseconds);
}

}  // namespace lv

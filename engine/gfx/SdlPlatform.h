#pragma once
// SdlPlatform: the bridge from SDL's events to the engine. Touches (SDL's normalised
// finger positions) and the mouse (as the engine's mouse pointer, which the game treats
// like a touch) go into the engine's Input in drawable pixels from the lower left; the
// copies SDL synthesises (a mouse event made from a touch, a touch made from the mouse)
// are dropped so nothing is handled twice. The screen size comes from the drawable size
// and the density from SDL (0 when unknown: Input then uses its fallback). Going to the
// background flushes the preference store and raises Engine::ApplicationPause(true);
// coming back raises it with false.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace lv {

class Engine;
class RenderWindow;

class SdlPlatform {
 public:
  /// `window` gives the drawable size and density; without one (headless) no screen is
  /// reported and only the lifecycle is followed.
  SdlPlatform(Engine& engine, RenderWindow* window);

  /// Handles every waiting SDL event.
  void PumpEvents();
  /// Handles one event (PumpEvents' body, callable with a made-up event in tests).
  void Handle(const SDL_Event& event);
  /// Reports the drawable size and density to Input when they changed since the last call.
  void UpdateScreen();

  /// The user closed the window or the system is ending the app.
  bool QuitRequested() const { return quit_; }
  bool InBackground() const { return background_; }

 private:
  void EnterBackground();
  void EnterForeground();
  /// Window coordinates (points, y down) to drawable pixels (y up).
  Vec2 FromWindow(int x, int y) const;
  /// Normalised touch coordinates (0..1, y down) to drawable pixels (y up).
  Vec2 FromTouch(float x, float y) const;
  /// A small stable id for an SDL finger (the lowest free one on first contact).
  int FingerSlot(int64_t sdlFinger, bool create);
  void FreeFinger(int64_t sdlFinger);

  Engine& engine_;
  RenderWindow* window_;
  std::vector<int64_t> fingers_;  // SDL finger id per slot; -1 when free
  int reportedWidth_ = 0, reportedHeight_ = 0;
  float reportedDpi_ = -1;
  bool quit_ = false;
  bool background_ = false;
};

}  // namespace lv

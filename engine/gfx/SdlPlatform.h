#pragma once
// SdlPlatform: the bridge from SDL's events to the engine. Touches (SDL's normalised
// finger positions) and the mouse (as the engine's mouse pointer, which the game treats
// like a touch) go into the engine's Input in drawable pixels from the lower left; the
// copies SDL synthesises (a mouse event made from a touch, a touch made from the mouse)
// are dropped so nothing is handled twice. The screen size comes from the drawable size
// and the density from SDL (0 when unknown: Input then uses its fallback). Going to the
// background (or, in a browser, the page being hidden) flushes the preference store and
// raises Engine::ApplicationPause(true); coming back raises it with false.
//
// The platform also drives the frames: Run calls the game's frame function once per
// display frame, measures its time step and holds it to the engine's target rate. On the
// desktop that is a loop; in a browser the page's animation frames call it, since a page
// must hand control back to the browser between frames.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace lv {

class Engine;
class RenderWindow;

/// What a frame asks of the platform when it is done.
enum class FrameEnd {
  Continue,  ///< nothing drawn to show
  Present,   ///< show the frame drawn, then go on
  Stop,      ///< the last frame: end the loop
};

class SdlPlatform {
 public:
  using FrameFunction = std::function<FrameEnd(float dt)>;

  /// `window` gives the drawable size and density; without one (headless) no screen is
  /// reported and only the lifecycle is followed (SDL's events are started for that).
  SdlPlatform(Engine& engine, RenderWindow* window);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// False when SDL's events could not be started (headless); Error() says why.
  bool Ready() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  /// Carries the writes of the engine's store to where they must go on (in a page, to the
  /// browser's own storage). Done at construction; again when the engine gets another store.
  void FollowStore();
  /// Whether the store's files can be opened now: in a page, once what an earlier visit
  /// stored has been read back from the browser's storage (it is read while the first frame
  /// is drawn); elsewhere always.
  bool StoreReadable() const;

  /// Calls `frame` once per display frame until it returns Stop, the user quits or the
  /// engine is quitting, then calls `ended`. Each frame first handles the waiting events.
  /// With `fixedStep` > 0 every frame advances that many seconds and runs as fast as it
  /// can (headless runs); otherwise the step is the real time since the last frame (at
  /// most 0.1 s), nothing runs while in the background, and where the driver does not
  /// wait for the display a presented frame is held to the engine's target rate.
  /// Returns true when the loop has ended; false when the page drives it from now on (in
  /// a browser), `ended` then runs after its last frame.
  bool Run(float fixedStep, FrameFunction frame, std::function<void()> ended);
  /// Called right after each frame is handed to the display (before the loop waits).
  void OnPresented(std::function<void()> presented) { presented_ = std::move(presented); }

  /// Handles every waiting SDL event.
  void PumpEvents();
  /// Handles one event (PumpEvents' body, callable with a made-up event in tests).
  void Handle(const SDL_Event& event);
  /// Reports the drawable size and density to Input when they changed since the last call.
  void UpdateScreen();

  /// The user closed the window or the system is ending the app.
  bool QuitRequested() const { return quit_; }
  bool InBackground() const { return background_; }

  /// Goes to the background as the system would send the app there (the page is being
  /// left or hidden).
  void EnterBackground();
  void EnterForeground();

 private:
  using Clock = std::chrono::steady_clock;
  /// One turn of the loop; false when it has ended.
  bool Step();
  /// Ends the loop: stops the page's frames where they drive it, then calls `ended`.
  void EndLoop();
  /// One animation frame of the page (its loop's callback).
  static void PageFrame(void* platform);
  /// Waits out the rest of a frame started at `start` at the engine's target rate.
  void Pace(Clock::time_point start) const;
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
  bool startedEvents_ = false;
  std::string error_;
  // The running loop.
  float fixedStep_ = 0;
  FrameFunction frame_;
  std::function<void()> ended_;
  std::function<void()> presented_;
  Clock::time_point previous_;
};

}  // namespace lv

// SDL events reach the engine's input in drawable pixels from the lower left; copies SDL
// makes of one gesture are handled once; the lifecycle flushes and pauses.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/SdlPlatform.h"
#include "engine/input/Input.h"

namespace lv {
namespace {

// Builds the event SDL would send for one finger. SDL gives finger positions as fractions of the
// window from its top left, so 0.25 is a quarter of the way across or down. The zeroed event
// leaves the unset fields at 0, and the default device is an ordinary touch id, so the event is
// not mistaken for a mouse copy.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Mouse positions, unlike finger ones, are whole window points from the top left. Leave `which` at
// 0 for a real mouse, or pass SDL_TOUCH_MOUSEID to imitate the mouse event SDL makes from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class SdlPlatformTest : public ::testing::Test {
 protected:
  // The null window makes the platform fall back on the screen size given here, so 1000 by 2000
  // must be set before a test feeds events: the expected pixels are worked out from it.
  SdlPlatformTest() : platform(engine, nullptr) {
    Input::Of(engine).SetScreen(1000, 2000, 200);
    subscriptions.push_back(Input::Of(engine).OnPointer.Subscribe(this, [this](const PointerInput& p) { events.push_back(p); }));
  }
  // The order of these members matters. The engine is built before the platform that is given it
  // and outlives it, and the subscriptions, declared last, end first, while the vector their
  // handler writes to still exists.
  Engine engine;
  SdlPlatform platform;
  std::vector<PointerInput> events;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(SdlPlatformTest, TouchesArriveInPixelsFromTheLowerLeft) {
  platform.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  platform.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  engine.Tick(1.0f / 60);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].action, PointerAction::Press);
  // x is 0.25 * 1000 = 250. y is flipped, since SDL counts down from the top: (1 - 0.25) * 2000 =
  // 1500.
  EXPECT_EQ(events[0].position, Vec2(250, 1500));
  EXPECT_EQ(events[1].position, Vec2(500, 1000));
  ASSERT_EQ(Input::Of(engine).TouchCount(), 1);
  EXPECT_EQ(Input::Of(engine).Touches()[0].fingerId, 0);  // SDL's large ids become small slots

  platform.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  platform.Handle(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.6f));  // after release: nothing
  engine.Tick(1.0f / 60);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].action, PointerAction::Release);
}

TEST_F(SdlPlatformTest, EventsQueuedInSdlArePumpedIntoTheEngine) {
  // The queue is used for real here, unlike in the tests that call Handle directly, so SDL's event
  // subsystem has to be running before anything is pushed.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event down = Finger(SDL_FINGERDOWN, 4, 0.5f, 0.75f);
  SDL_Event up = Finger(SDL_FINGERUP, 4, 0.5f, 0.75f);
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure, so only 1 will do.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  platform.PumpEvents();
  engine.Tick(1.0f / 60);
  // Balances the init before the ASSERT below, which would leave the test at once if it failed.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].position, Vec2(500, 500));
  EXPECT_EQ(events[1].action, PointerAction::Release);
}

TEST_F(SdlPlatformTest, SecondFingerGetsItsOwnSlotAndFreedSlotsAreReused) {
  platform.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  platform.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  platform.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
  // Finger 5 has given slot 0 back while finger 9 still holds slot 1, so finger 11 gets 0, the
  // lowest free one. events[2], between them, is the release of finger 5.
  platform.Handle(Finger(SDL_FINGERDOWN, 11, 0.3f, 0.3f));
  engine.Tick(1.0f / 60);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[3].pointerId, 0);
}

TEST_F(SdlPlatformTest, MouseActsAsThePointerAndSynthesisedCopiesAreDropped) {
  // Without a window the screen is taken as the window: 1 point = 1 pixel.
  platform.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 0));
  platform.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 0, SDL_TOUCH_MOUSEID));       // a touch's mouse copy
  platform.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));     // the mouse's touch copy
  platform.Handle(Button(SDL_MOUSEBUTTONUP, 100, 0));
  engine.Tick(1.0f / 60);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointerId, Input::kMousePointerId);
  // The half comes from aiming at the middle of the pixel: x is 100 + 0.5, and row 0 from the top
  // becomes 2000 - 0.5 = 1999.5 from the bottom.
  EXPECT_NEAR(events[0].position.x, 100.5f, 1e-3f);
  EXPECT_NEAR(events[0].position.y, 1999.5f, 1e-3f);  // the top row of the window
  EXPECT_EQ(events[1].action, PointerAction::Release);
  EXPECT_EQ(Input::Of(engine).TouchCount(), 0);
}

TEST_F(SdlPlatformTest, BackgroundPausesOnceAndForegroundResumes) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // file.
  const fs::path file = fs::temp_directory_path() / ("lv-platform-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  engine.SetPrefs(std::make_unique<PreferenceStore>(file.string()));
  std::vector<bool> pauses;
  const Subscription pausesListener = engine.ApplicationPause.Subscribe(&pauses, [&](bool p) { pauses.push_back(p); });
  engine.Prefs().SetInt("Level", 4);
  const fs::path journal = file.string() + "-wal";
  // The journal is SQLite's write-ahead log. It must hold something before the app leaves the
  // foreground, or finding it empty afterwards would prove nothing.
  ASSERT_GT(fs::file_size(journal), 0u);
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  platform.Handle(e);
  e.type = SDL_APP_DIDENTERBACKGROUND;
  platform.Handle(e);
  EXPECT_TRUE(platform.InBackground());
  EXPECT_EQ(fs::file_size(journal), 0u);  // everything written is in the main file now
  e.type = SDL_APP_DIDENTERFOREGROUND;
  platform.Handle(e);
  // Two background events came in but only one pause went out: the second finds the platform
  // already in the background.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(engine.Prefs().GetInt("Level"), 4);

  e.type = SDL_QUIT;
  EXPECT_FALSE(platform.QuitRequested());
  platform.Handle(e);
  EXPECT_TRUE(platform.QuitRequested());
  // Replaces the store that has the file open before the file and its two companions are deleted.
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  fs::remove(file);
  fs::remove(journal);
  fs::remove(file.string() + "-shm");
}

TEST_F(SdlPlatformTest, HiddenWindowIsTheBackgroundAndShownComesBack) {
  // A browser reports its page hidden and shown this way, never as the app's background.
  std::vector<bool> pauses;
  const Subscription pausesListener = engine.ApplicationPause.Subscribe(&pauses, [&](bool p) { pauses.push_back(p); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The six changes should tell listeners: paused, nothing, resumed, paused, resumed, nothing.
  // Hidden and minimized both pause, shown and restored both resume, and a change to the state
  // already held is silent.
  for (const Uint8 change : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                             SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
    e.window.event = change;
    platform.Handle(e);
  }
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(platform.InBackground());
}

TEST_F(SdlPlatformTest, RunDrivesFixedStepsUntilAFrameStopsAndEndsOnce) {
  std::vector<float> steps;
  int ended = 0;
  // A step above zero is handed to each frame as it is, whatever the clock says. The third frame
  // still counts in full, since Stop is only read once it returns.
  const bool done = platform.Run(
      0.25f,
      [&](float dt) {
        steps.push_back(dt);
        return steps.size() == 3 ? FrameEnd::Stop : FrameEnd::Continue;
      },
      [&] { ++ended; });
  EXPECT_TRUE(done);
  EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(ended, 1);
}

TEST_F(SdlPlatformTest, RunEndsWhenTheUserOrTheGameQuits) {
  int frames = 0;
  platform.Run(
      0.1f,
      [&](float) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        if (++frames == 2) SDL_PushEvent(&quit);  // handled before the next frame
        return FrameEnd::Continue;
      },
      [] {});
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(platform.QuitRequested());

  Engine game;
  // A fresh engine and platform are needed because the fixture's platform has already been asked
  // to quit and would not start a clean run.
  SdlPlatform other(game, nullptr);
  frames = 0;
  other.Run(
      0.1f,
      [&](float) {
        if (++frames == 4) game.Quit();
        return FrameEnd::Continue;
      },
      [] {});
  EXPECT_EQ(frames, 4);
}

TEST_F(SdlPlatformTest, RealTimeStepsFollowTheClockAndAStallIsNotPlayedOut) {
  using namespace std::chrono_literals;
  std::vector<float> steps;
  platform.Run(
      0,
      [&](float dt) {
        steps.push_back(dt);
        // The sleep happens inside a frame, so it shows up in the dt of the next one: 30 ms in the
        // first frame gives steps[1], 300 ms in the second gives steps[2]. steps[0] has no frame
        // before it and is not checked.
        std::this_thread::sleep_for(steps.size() == 1 ? 30ms : 300ms);
        return steps.size() == 3 ? FrameEnd::Stop : FrameEnd::Continue;
      },
      [] {});
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_GE(steps[1], 0.03f);
  EXPECT_LT(steps[1], 0.1f);
  EXPECT_FLOAT_EQ(steps[2], 0.1f);  // 0.3 s away, played as the longest step
}

}  // namespace
}  // namespace lv

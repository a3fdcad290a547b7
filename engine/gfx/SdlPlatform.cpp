#include "engine/gfx/SdlPlatform.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/input/Input.h"

namespace lv {

namespace {
constexpr int64_t kFree = -1;
constexpr float kLongestStep = 0.1f;  // a longer pause (a breakpoint, a stall) is not played out

#ifndef __EMSCRIPTEN__
constexpr auto kBackgroundNap = std::chrono::milliseconds(50);
#else
// The platform whose loop the page drives, for the page's own lifecycle calls.
SdlPlatform* pagePlatform = nullptr;

// Headless frames in a page run several to an animation frame, for this long at most, so
// the page still answers.
constexpr auto kHeadlessSlice = std::chrono::milliseconds(12);

// A hidden page gets no animation frames, so SDL's report of it would wait for the page to
// be shown again: the platform hears of it at once instead.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!pagePlatform) return EM_FALSE;
  if (event->hidden) {
    pagePlatform->EnterBackground();
  } else {
    pagePlatform->EnterForeground();
  }
  return EM_FALSE;
}
#endif
}  // namespace

SdlPlatform::SdlPlatform(Engine& engine, RenderWindow* window) : engine_(engine), window_(window) {
  if (!window_) {
    // Headless still follows the lifecycle (quit and background signals).
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      error_ = std::string("cannot start SDL events: ") + SDL_GetError();
    } else {
      startedEvents_ = true;
    }
  }
  FollowStore();
  UpdateScreen();
}

void SdlPlatform::FollowStore() {
#ifdef __EMSCRIPTEN__
  // A page's files live in memory until they are written to the browser's storage.
  engine_.Prefs().SetSaved([] { EM_ASM(if (Module.lvSaveSync) Module.lvSaveSync();); });
#endif
}

bool SdlPlatform::StoreReadable() const {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT(return Module.lvSavesRead ? 1 : 0;) != 0;
#else
  return true;
#endif
}

SdlPlatform::~SdlPlatform() {
#ifdef __EMSCRIPTEN__
  if (pagePlatform == this) {
    emscripten_cancel_main_loop();
    pagePlatform = nullptr;
  }
#endif
  if (startedEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlPlatform::Run(float fixedStep, FrameFunction frame, std::function<void()> ended) {
  fixedStep_ = fixedStep;
  frame_ = std::move(frame);
  ended_ = std::move(ended);
  previous_ = Clock::now();
#ifdef __EMSCRIPTEN__
  pagePlatform = this;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames per second: the browser's animation frames set the pace.
  emscripten_set_main_loop_arg(PageFrame, this, 0, false);
  return false;
#else
  while (Step()) {
  }
  EndLoop();
  return true;
#endif
}

bool SdlPlatform::Step() {
  PumpEvents();
  if (quit_ || engine_.IsQuitting()) return false;
  const Clock::time_point start = Clock::now();
  float dt = fixedStep_;
  if (dt <= 0) {
    dt = std::min(std::chrono::duration<float>(start - previous_).count(), kLongestStep);
    previous_ = start;
    if (background_) {
#ifndef __EMSCRIPTEN__
      std::this_thread::sleep_for(kBackgroundNap);  // nothing to show; do not spin while hidden
#endif
      return true;
    }
  }
  const FrameEnd end = frame_(dt);
  if (end == FrameEnd::Stop) return false;
  if (end == FrameEnd::Present && window_) {
    window_->Present();
    if (presented_) presented_();
    if (fixedStep_ <= 0) Pace(start);
  }
  return !quit_ && !engine_.IsQuitting();
}

void SdlPlatform::Pace(Clock::time_point start) const {
#ifdef __EMSCRIPTEN__
  (void)start;  // the browser's animation frames keep the pace
#else
  // Where the driver does not wait for the display, hold the frame rate to its target.
  const int fps = engine_.GetTime().TargetFrameRate();
  if (fps <= 0) return;
  const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(1.0f / fps));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
#endif
}

void SdlPlatform::EndLoop() {
#ifdef __EMSCRIPTEN__
  if (pagePlatform == this) {
    emscripten_cancel_main_loop();
    pagePlatform = nullptr;
  }
#endif
  frame_ = nullptr;
  if (auto ended = std::move(ended_)) ended();
}

void SdlPlatform::PageFrame(void* platform) {
  auto& self = *static_cast<SdlPlatform*>(platform);
  bool going = self.Step();
#ifdef __EMSCRIPTEN__
  if (self.fixedStep_ > 0) {
    const Clock::time_point until = Clock::now() + kHeadlessSlice;
    while (going && Clock::now() < until) going = self.Step();
  }
#endif
  if (!going) self.EndLoop();
}

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlPlatform::UpdateScreen() {
  if (!window_ || !window_->IsOpen()) return;
  window_->RefreshDrawableSize();
  const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
  const float dpi = window_->DisplayDpi();
  if (w == reportedWidth_ && h == reportedHeight_ && dpi == reportedDpi_) return;
  reportedWidth_ = w;
  reportedHeight_ = h;
  reportedDpi_ = dpi;
  Input::Of(engine_).SetScreen(w, h, dpi);
}

void SdlPlatform::Handle(const SDL_Event& event) {
  Input& input = Input::Of(engine_);
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_TERMINATING:
      engine_.Prefs().Flush();
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: EnterForeground(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // A browser reports its page being hidden and shown as the window's.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: EnterForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateScreen(); break;
        default: break;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already fed as the mouse
      const Vec2 p = FromTouch(event.tfinger.x, event.tfinger.y);
      const int64_t finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        input.PressTouch(FingerSlot(finger, true), p);
      } else if (const int slot = FingerSlot(finger, false); slot >= 0) {
        if (event.type == SDL_FINGERMOTION) {
          input.MoveTouch(slot, p);
        } else {
          input.ReleaseTouch(slot, p);
          FreeFinger(finger);
        }
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PressMouse(FromWindow(event.button.x, event.button.y));
      } else {
        input.ReleaseMouse(FromWindow(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.MoveMouse(FromWindow(event.motion.x, event.motion.y));
      break;
    default: break;
  }
}

void SdlPlatform::EnterBackground() {
  if (background_) return;
  background_ = true;
  // The system may end a background app without warning: make what was stored safe now.
  engine_.Prefs().Flush();
  engine_.NotifyApplicationPause(true);
}

void SdlPlatform::EnterForeground() {
  if (!background_) return;
  background_ = false;
  UpdateScreen();
  engine_.NotifyApplicationPause(false);
}

Vec2 SdlPlatform::FromWindow(int x, int y) const {
  const Input& input = Input::Of(engine_);
  int windowWidth = 0, windowHeight = 0;
  if (window_ && window_->Handle()) SDL_GetWindowSize(window_->Handle(), &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) {
    windowWidth = input.ScreenWidth();
    windowHeight = input.ScreenHeight();
  }
  const float sx = static_cast<float>(input.ScreenWidth()) / static_cast<float>(windowWidth);
  const float sy = static_cast<float>(input.ScreenHeight()) / static_cast<float>(windowHeight);
  return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(windowHeight - y) - 0.5f) * sy};
}

Vec2 SdlPlatform::FromTouch(float x, float y) const {
  const Vec2 size = Input::Of(engine_).ScreenSize();
  return {std::clamp(x, 0.0f, 1.0f) * size.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * size.y};
}

int SdlPlatform::FingerSlot(int64_t sdlFinger, bool create) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  }
  if (!create) return -1;
  auto freeSlot = std::find(fingers_.begin(), fingers_.end(), kFree);
  if (freeSlot != fingers_.end()) {
    *freeSlot = sdlFinger;
    return static_cast<int>(freeSlot - fingers_.begin());
  }
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlPlatform::FreeFinger(int64_t sdlFinger) {
  std::replace(fingers_.begin(), fingers_.end(), sdlFinger, kFree);
}

}  // namespace lv

#ifdef __EMSCRIPTEN__
// The page calls this when it is being left ("pagehide"), which SDL does not report: what
// was stored must be made safe before the page goes.
extern "C" EMSCRIPTEN_KEEPALIVE void lv_page_hidden() {
  if (lv::pagePlatform) lv::pagePlatform->EnterBackground();
}
#endif

#include "engine/gfx/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/input/Input.h"

namespace lv {

namespace {
constexpr int64_t kFree = -1;
}

SdlPlatform::SdlPlatform(Engine& engine, RenderWindow* window) : engine_(engine), window_(window) { UpdateScreen(); }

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
        case SDL_WINDOWEVENT_MINIMIZED: EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: EnterForeground(); break;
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

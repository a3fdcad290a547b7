#include "engine/gfx/RenderWindow.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstring>


namespace lv {
namespace {

// The GL driver libraries keep allocations for the life of the process; when SDL closes
// them at shutdown, leak checkers can no longer say whose those allocations were. Pinning
// the driver libraries that are loaded keeps them mapped until exit, so such reports
// name the driver (and the project's suppressions by library apply).
void PinGlDrivers() {
#ifndef __EMSCRIPTEN__  // a page's WebGL is the browser's, not a library
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "mesa") || std::strstr(name, "_dri") || std::strstr(name, "gallium") ||
                     std::strstr(name, "glapi") || std::strstr(name, "libEGL") || std::strstr(name, "libGLES")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

RenderWindow::~RenderWindow() { Close(); }

bool RenderWindow::Open(const WindowSettings& settings) {
  Close();
  fellBack_ = false;
  if (!settings.offscreen) {
    if (TryOpen(settings, false)) {
      // SDL picks its offscreen driver by itself when no display answers; asked for by
      // name (SDL_VIDEODRIVER=offscreen) it is the window the user wants.
      const char* driver = SDL_GetCurrentVideoDriver();
      if (driver && std::strcmp(driver, "offscreen") == 0) {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        offscreen_ = true;
        fellBack_ = !(asked && std::strcmp(asked, "offscreen") == 0);
      }
      return true;
    }
    fellBack_ = true;  // the caller tells the user, once, in its own words
  }
  return TryOpen(settings, true);
}

bool RenderWindow::TryOpen(const WindowSettings& settings, bool offscreen) {
  Close();
  // Override: an SDL_VIDEODRIVER naming a real driver must not win over an offscreen request.
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  videoInitialised_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                       (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  PinGlDrivers();
  // Offscreen frames are read back, not shown: waiting for a vertical blank buys nothing.
  SDL_GL_SetSwapInterval(settings.vsync && !offscreen ? 1 : 0);
  offscreen_ = offscreen;
  RefreshDrawableSize();
  error_.clear();
  return true;
}

void RenderWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
  drawableWidth_ = drawableHeight_ = 0;
}

bool RenderWindow::RefreshDrawableSize() {
  if (!window_) return false;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  const bool changed = w != drawableWidth_ || h != drawableHeight_;
  drawableWidth_ = w;
  drawableHeight_ = h;
  return changed;
}

float RenderWindow::DisplayDpi() const {
  if (!window_) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  float ddpi = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
  // The DPI is of the window's points; the drawable may hold more pixels per point.
  int windowWidth = 0;
  SDL_GetWindowSize(window_, &windowWidth, nullptr);
  if (windowWidth > 0 && drawableWidth_ > 0) ddpi *= static_cast<float>(drawableWidth_) / windowWidth;
  return ddpi > 0 ? ddpi : 0;
}

void RenderWindow::Present() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // With no display to wait for, nothing holds the driver back from queueing frame after
  // frame: Mesa's software rasteriser then keeps each queued frame's commands in memory
  // (hundreds of megabytes within a level). Waiting for the frame keeps one in flight.
  if (offscreen_) glFinish();
}

}  // namespace lv

#pragma once
// RenderWindow: the SDL window (or offscreen surface) with its OpenGL ES 3.0 context.
// Asked for a visible window where no display exists, it falls back to SDL's offscreen
// driver (rendering through Mesa) and says so once; the framebuffer is sized from the
// drawable, so high-DPI screens get their full resolution.

#include <string>

struct SDL_Window;

namespace lv {

struct WindowSettings {
  int width = 540;            ///< = 540, portrait reference of the game
  int height = 960;           ///< = 960
  std::string title = "Long Veil";
  bool offscreen = false;     ///< draw through the offscreen driver even with a display
  bool vsync = true;
};

class RenderWindow {
 public:
  RenderWindow() = default;
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  /// Opens the window and the GL ES 3 context; on failure returns false with Error() set.
  bool Open(const WindowSettings& settings);
  void Close();

  bool IsOpen() const { return context_ != nullptr; }
  /// True when drawing goes to SDL's offscreen driver (asked for, or no display found).
  bool IsOffscreen() const { return offscreen_; }
  /// True when a visible window was asked for but none could be opened.
  bool FellBackToOffscreen() const { return fellBack_; }
  const std::string& Error() const { return error_; }

  /// Framebuffer size in pixels (the drawable size, larger than the window on high DPI).
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  /// Re-reads the drawable size (after a resize); true when it changed.
  bool RefreshDrawableSize();
  /// Dots per inch of the window's display; 0 when the platform cannot tell.
  float DisplayDpi() const;

  /// Shows the frame drawn since the last call.
  void Present();
  SDL_Window* Handle() const { return window_; }

 private:
  bool TryOpen(const WindowSettings& settings, bool offscreen);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInitialised_ = false;
  bool offscreen_ = false;
  bool fellBack_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::string error_;
};

}  // namespace lv

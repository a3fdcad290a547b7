#include "app/GameRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <future>
#include <cstdio>
#include <memory>
#include <string>

#include "content/game/GameContent.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SdlHapticService.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/SdlPlatform.h"
#include "engine/input/Input.h"
#include "engine/ui/TextMetrics.h"

namespace lv {

namespace fs = std::filesystem;

namespace {

constexpr int kHeadlessLevels = 10;

fs::path FontPath(const AppOptions& options) {
  // assets/ sits beside content/ in the repository and in an installed game.
  const fs::path font = options.content.parent_path() / "assets" / "fonts" / "DejaVuSans.ttf";
  std::error_code ec;
  if (fs::exists(font, ec)) return font;
#ifdef LV_SOURCE_DIR
  return fs::path(LV_SOURCE_DIR) / "assets" / "fonts" / "DejaVuSans.ttf";
#else
  return font;
#endif
}

std::unique_ptr<PreferenceStore> OpenPrefs(const AppOptions& options) {
  if (options.prefs.empty()) {
    Log::Warning("no data folder known (HOME is not set): progress is kept in memory only");
    return std::make_unique<PreferenceStore>();
  }
  return std::make_unique<PreferenceStore>(options.prefs.string());
}

bool WriteShot(const Image& frame, const fs::path& path) {
  std::string error;
  if (frame.WritePng(path.string(), error)) return true;
  Log::Error("screenshot: " + error);
  return false;
}

}  // namespace

int RunGame(const AppOptions& options) {
  // The font outlives the engine: the engine's text metrics measure with it.
  std::unique_ptr<Font> textFont;
  std::unique_ptr<FontMetrics> textMetrics;
  Engine engine;
  engine.SetPrefs(OpenPrefs(options));
  engine.SetDevelopmentBuild(options.dev);
  if (options.seed) engine.GetRandom().InitState(*options.seed);

  const bool capture = !options.screenshot.empty();
  bool headless = options.headless;
  // Baking the font's distance field takes about as long as the driver takes to open a
  // window: do both at once. Headless runs read it too, so that labels are laid out by the
  // same metrics whether or not frames are drawn.
  std::future<std::unique_ptr<Font>> font;
  {
    const fs::path cacheDir = DefaultCacheDir();
    const fs::path path = FontPath(options);
    const fs::path cache = cacheDir.empty() ? fs::path() : cacheDir / (path.stem().string() + ".sdf");
    font = std::async(std::launch::async, [path, cache] {
      auto baked = std::make_unique<Font>();
      baked->Load(path.string(), cache.string());
      return baked;
    });
  }
  std::unique_ptr<RenderWindow> window;
  if (!headless || capture) {
    window = std::make_unique<RenderWindow>();
    WindowSettings settings;
    settings.offscreen = headless;
    if (!window->Open(settings)) {
      std::fprintf(stderr, "longveil: %s\n", window->Error().c_str());
      return 1;
    }
    if (!headless && window->FellBackToOffscreen()) {
      std::fprintf(stderr, "longveil: no display found; playing headless\n");
      headless = true;
      if (!capture) window.reset();
    }
  }
  textFont = font.get();
  if (textFont->IsLoaded()) {
    textMetrics = std::make_unique<FontMetrics>(*textFont);
    TextMetrics::Of(engine).Install(textMetrics.get());
  } else {
    Log::Error(textFont->Error() + "; no text is drawn and labels are laid out by a fixed advance");
  }
  std::unique_ptr<SceneRenderer> renderer;
  if (window) {
    renderer = std::make_unique<SceneRenderer>(SceneRendererSettings{}, *textFont);
    if (!renderer->Ready()) {
      std::fprintf(stderr, "longveil: cannot draw: %s\n", renderer->Error().c_str());
      return 1;
    }
  } else if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    // Headless still follows the lifecycle (quit and background signals).
    std::fprintf(stderr, "longveil: cannot start SDL events: %s\n", SDL_GetError());
    return 1;
  }
  SdlPlatform platform(engine, window.get());
  // A phone's motor where SDL finds one; without a device the service does nothing.
  engine.Service<Haptics>().Install<SdlHapticService>();
  if (!window) {
    // No screen: play on the portrait window's size at the baseline density, so a headless
    // run lays out and steers as one drawn offscreen does.
    const WindowSettings portrait;
    Input::Of(engine).SetScreen(portrait.width, portrait.height, Input::kFallbackDpi);
  }

  GameOptions game;
  game.contentDir = options.content;
  game.analyticsPath = options.analytics;
  game.scene = options.scene;
  game.autopilot = options.autopilot || headless;
  // Nobody can stop a headless run by hand in a script: without a limit it ends after
  // kHeadlessLevels completed levels.
  game.levels = options.levels > 0 || options.maxFrames > 0 || !headless ? options.levels : kHeadlessLevels;
  game.printLevelEvents = headless;
  if (auto error = StartGame(engine, game)) {
    std::fprintf(stderr, "longveil: %s\n", error->c_str());
    return 1;
  }

  // Drawing happens inside the frame, after the after-update hooks and before deferred
  // destruction, so what the frame destroyed is still on its last picture.
  bool drawThisFrame = false;
  Image lastShot;
  bool shotIsCurrent = false;
  const auto draw = [&] {
    if (drawThisFrame && renderer) {
      renderer->Render(engine, window->DrawableWidth(), window->DrawableHeight());
    } else if (Camera* camera = Camera::Main(engine)) {
      // Undrawn frames still project onto the screen the game lays out for.
      const Input& input = Input::Of(engine);
      if (camera->PixelWidth() != input.ScreenWidth() || camera->PixelHeight() != input.ScreenHeight())
        camera->SetPixelSize(input.ScreenWidth(), input.ScreenHeight());
    }
  };
  Subscription drawing = engine.DrawStage.Subscribe(&draw, std::function<void()>(draw));

  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  int64_t frame = 0;
  bool wroteAll = true;
  while (!platform.QuitRequested() && !engine.IsQuitting()) {
    platform.PumpEvents();
    if (platform.QuitRequested()) break;
    ++frame;
    const bool last = options.maxFrames > 0 && frame >= options.maxFrames;
    const bool seriesShot = options.screenshotEvery > 0 && frame % options.screenshotEvery == 0;
    // Headless frames are drawn only when captured, so the logic runs at its own speed.
    drawThisFrame = renderer && (!headless || (capture && (last || seriesShot)));
    float dt = options.dt;
    if (!headless) {
      const auto now = Clock::now();
      dt = std::min(std::chrono::duration<float>(now - previous).count(), 0.1f);
      previous = now;
    }
    if (platform.InBackground() && !headless) {
      SDL_Delay(50);  // nothing to show; do not spin while hidden
      --frame;
      continue;
    }
    engine.Tick(dt);
    if (drawThisFrame && capture && (last || seriesShot)) {
      lastShot = Image::ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
      shotIsCurrent = true;
      if (seriesShot) wroteAll &= WriteShot(lastShot, NumberedShot(options.screenshot, frame));
    } else if (drawThisFrame) {
      shotIsCurrent = false;
    }
    if (drawThisFrame && !headless) {
      window->Present();
      // Where the driver does not wait for the display, hold the frame rate to its target.
      const int fps = engine.GetTime().TargetFrameRate();
      const float spent = std::chrono::duration<float>(Clock::now() - previous).count();
      if (!last && fps > 0 && spent < 1.0f / fps) SDL_Delay(static_cast<Uint32>((1.0f / fps - spent) * 1000));
    }
    if (last) break;
  }
  if (!engine.IsQuitting()) engine.Quit();
  if (capture) {
    if (!shotIsCurrent && renderer) {
      // The loop ended on a frame that was not read back: draw the final state once more.
      renderer->Render(engine, window->DrawableWidth(), window->DrawableHeight());
      lastShot = Image::ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
    }
    wroteAll &= WriteShot(lastShot, options.screenshot);
  }
  engine.Prefs().Flush();
  drawing.Disconnect();
  if (!window) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  return wroteAll ? 0 : 1;
}

}  // namespace lv

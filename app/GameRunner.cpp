#include "app/GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "content/game/GameContent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/mixer/MixerAudioStarter.h"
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
#include "game/services/AnalyticsService.h"
#include "game/level/LevelTracker.h"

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

// The font's distance field as baked with the game: beside the font where the game is
// installed, in the build's own folder when it runs from a build tree; empty when neither
// has one (the font is then baked on the first launch).
fs::path ShippedBake(const fs::path& font) {
  fs::path bake = font;
  bake.replace_extension(".sdf");
  std::error_code ec;
  if (fs::exists(bake, ec)) return bake;
#ifdef LV_BAKED_FONT_DIR
  bake = fs::path(LV_BAKED_FONT_DIR) / bake.filename();
  if (fs::exists(bake, ec)) return bake;
#endif
  return {};
}

std::unique_ptr<PreferenceStore> OpenPrefs(const AppOptions& options) {
  if (options.prefs.empty()) {
    Log::Warning("no data folder known (HOME is not set): progress is kept in memory only");
    return std::make_unique<PreferenceStore>();
  }
  return std::make_unique<PreferenceStore>(options.prefs.string());
}

// Sound where there is a device to hear it. A headless run stays silent unless a driver is
// named (SDL_AUDIODRIVER=disk records the run to a file); no device is never an error. The
// device opens and the clips decode beside the frames after the first one; a headless
// run, whose frames are not paced by the clock, waits for it so that a recording starts
// with the first frame.
std::unique_ptr<MixerAudioStarter> OpenAudio(Engine& engine, const AppOptions& options, bool headless) {
  Audio& audio = Audio::Of(engine);
  if (options.mute || (headless && !std::getenv("SDL_AUDIODRIVER"))) return nullptr;
  auto starter = std::make_unique<MixerAudioStarter>(audio, MixerSettings{});
  if (headless && starter->Poll(audio, true)) return nullptr;
  return starter;
}

bool WriteShot(const Image& frame, const fs::path& path) {
  std::string error;
  if (frame.WritePng(path.string(), error)) return true;
  Log::Error("screenshot: " + error);
  return false;
}

#ifdef __EMSCRIPTEN__
constexpr auto kFontBake = std::launch::deferred;  // a page has no threads: bake in place
constexpr bool kEventLinesAlways = true;           // a page's console is where they are read
#else
constexpr auto kFontBake = std::launch::async;
constexpr bool kEventLinesAlways = false;
#endif

// Everything one run of the game holds between its frames. It lives on the heap: in a
// browser the page drives the frames after RunGame has returned.
class GameSession {
 public:
  explicit GameSession(const AppOptions& options)
      : options_(options),
        headless_(options.headless),
        loadBehindStartScreen_(!options.headless && options.scene.empty()) {}
  ~GameSession() {
    drawing_.Disconnect();
    audioStarter_.reset();
    Audio::Of(engine_).Install(nullptr);  // the device closes while SDL is still up
  }

  /// Opens the store, the window and the renderer and starts the game; 0 when it runs,
  /// else the exit code.
  int Start();
  /// One frame of `dt` seconds, drawn where frames are shown or captured.
  FrameEnd Frame(float dt);
  /// After the last frame: the final screenshot and the store made safe.
  void Finish();

  SdlPlatform& Platform() { return *platform_; }
  /// The time step of every frame of a headless run; 0 for real time.
  float FixedStep() const { return headless_ ? options_.dt : 0; }
  int ExitCode() const { return exitCode_; }

 private:
  void Draw();
  void OpenStore();
  /// The second step of a start behind the start screen; false when the content is refused.
  bool LoadBehindStartScreen();

  const AppOptions options_;
  bool headless_;
  // Where frames go to a screen, the start screen is shown first, and the store and the
  // content follow on the next frame, behind it: the player sees the game start without
  // waiting for the disk (a first launch creates the store) or for the content to be read
  // and checked. A headless run, which shows no start screen, reads them before frame 1.
  const bool loadBehindStartScreen_;
  GameOptions game_;
  std::shared_ptr<StartScreen> startScreen_;  // until the content behind it is loaded
  // The font outlives the engine: the engine's text metrics measure with it.
  std::unique_ptr<Font> textFont_;
  std::unique_ptr<FontMetrics> textMetrics_;
  Engine engine_;
  std::unique_ptr<RenderWindow> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<MixerAudioStarter> audioStarter_;  // until the audio device is open
  bool audioAfterFirstFrame_ = false;                 // the device opens once a frame is shown
  int64_t frame_ = 0;
  bool drawThisFrame_ = false;
  Image lastShot_;
  bool shotIsCurrent_ = false;
  bool wroteAll_ = true;
  bool refused_ = false;  // the content loaded behind the start screen could not be used
  int exitCode_ = 0;
  Subscription drawing_;
};

void GameSession::OpenStore() {
  engine_.SetPrefs(OpenPrefs(options_));
  // Stored as the level reached, so the level system starts there as on any launch.
  if (options_.level) engine_.Prefs().SetInt(LevelTracker::kLevelKey, *options_.level);
}

int GameSession::Start() {
  if (!loadBehindStartScreen_) OpenStore();
  engine_.SetDevelopmentBuild(options_.dev);
  if (options_.seed) engine_.GetRandom().InitState(*options_.seed);

  const bool capture = !options_.screenshot.empty();
  // The font and its distance field (shipped or cached; baked, which takes about as long as
  // the driver takes to open a window, only where neither is this font's) load while the
  // window opens. Headless runs read it too, so that labels are laid out by the same
  // metrics whether or not frames are drawn.
  std::future<std::unique_ptr<Font>> font;
  {
    const fs::path cacheDir = DefaultCacheDir();
    const fs::path path = FontPath(options_);
    const fs::path cache = cacheDir.empty() ? fs::path() : cacheDir / (path.stem().string() + ".sdf");
    font = std::async(kFontBake, [path, cache] {
      auto baked = std::make_unique<Font>();
      baked->Load(path.string(), cache.string(), ShippedBake(path).string());
      return baked;
    });
  }
  if (!headless_ || capture) {
    window_ = std::make_unique<RenderWindow>();
    WindowSettings settings;
    settings.offscreen = headless_;
    if (!window_->Open(settings)) {
      std::fprintf(stderr, "longveil: %s\n", window_->Error().c_str());
      return 1;
    }
    if (!headless_ && window_->FellBackToOffscreen()) {
      std::fprintf(stderr, "longveil: no display found; playing headless\n");
      headless_ = true;
      if (!capture) window_.reset();
    }
  }
  textFont_ = font.get();
  if (!textFont_->Warning().empty()) Log::Warning(textFont_->Warning());
  if (textFont_->IsLoaded()) {
    textMetrics_ = std::make_unique<FontMetrics>(*textFont_);
    TextMetrics::Of(engine_).Install(textMetrics_.get());
  } else {
    Log::Error(textFont_->Error() + "; no text is drawn and labels are laid out by a fixed advance");
  }
  if (window_) {
    renderer_ = std::make_unique<SceneRenderer>(SceneRendererSettings{}, *textFont_);
    if (!renderer_->Ready()) {
      std::fprintf(stderr, "longveil: cannot draw: %s\n", renderer_->Error().c_str());
      return 1;
    }
  }
  platform_ = std::make_unique<SdlPlatform>(engine_, window_.get());
  if (!platform_->Ready()) {
    std::fprintf(stderr, "longveil: %s\n", platform_->Error().c_str());
    return 1;
  }
  // A phone's motor where SDL finds one; without a device the service does nothing.
  engine_.Service<Haptics>().Install<SdlHapticService>();
  if (!window_) {
    // No screen: play on the portrait window's size at the baseline density, so a headless
    // run lays out and steers as one drawn offscreen does.
    const WindowSettings portrait;
    Input::Of(engine_).SetScreen(portrait.width, portrait.height, Input::kFallbackDpi);
  }

  game_.contentDir = options_.content;
  game_.analyticsPath = options_.analytics;
  game_.scene = options_.scene;
  game_.autopilot = options_.autopilot || headless_;
  // Nobody can stop a headless run by hand in a script: without a limit it ends after
  // kHeadlessLevels completed levels.
  game_.levels = options_.levels > 0 || options_.maxFrames > 0 || !headless_ ? options_.levels : kHeadlessLevels;
  game_.printLevelEvents = headless_ || kEventLinesAlways;
  Audio::Of(engine_).SetMuted(options_.mute);
  if (loadBehindStartScreen_) {
    startScreen_ = ShowStartScreen(engine_);
  } else if (auto error = StartGame(engine_, game_)) {
    std::fprintf(stderr, "longveil: %s\n", error->c_str());
    return 1;
  }
  // After the game has asked for its clips, which the device's thread then decodes. Loading
  // the mixer and probing the drivers would compete with the first frame for the loader
  // and the disk: shown on a screen, that frame goes first.
  if (headless_) {
    audioStarter_ = OpenAudio(engine_, options_, headless_);
  } else {
    audioAfterFirstFrame_ = true;
  }
  // Drawing happens inside the frame, after the after-update hooks and before deferred
  // destruction, so what the frame destroyed is still on its last picture.
  drawing_ = engine_.DrawStage.Subscribe(this, &GameSession::Draw);
  if (options_.printFirstFrame) {
    platform_->OnPresented([printed = false]() mutable {
      if (printed) return;
      printed = true;
      std::fputs("first frame\n", stdout);
      std::fflush(stdout);
    });
  }
  return 0;
}

void GameSession::Draw() {
  if (drawThisFrame_ && renderer_) {
    renderer_->Render(engine_, window_->DrawableWidth(), window_->DrawableHeight());
  } else if (Camera* camera = Camera::Main(engine_)) {
    // Undrawn frames still project onto the screen the game lays out for.
    const Input& input = Input::Of(engine_);
    if (camera->PixelWidth() != input.ScreenWidth() || camera->PixelHeight() != input.ScreenHeight())
      camera->SetPixelSize(input.ScreenWidth(), input.ScreenHeight());
  }
}

bool GameSession::LoadBehindStartScreen() {
  const std::shared_ptr<StartScreen> screen = std::move(startScreen_);
  OpenStore();
  platform_->FollowStore();
  if (auto error = LoadGame(engine_, game_, *screen)) {
    std::fprintf(stderr, "longveil: %s\n", error->c_str());
    refused_ = true;
    return false;
  }
  return true;
}

FrameEnd GameSession::Frame(float dt) {
  // The start screen is shown: the store and the content now, before this frame builds the
  // main scene that the preloader asked for on the first. Until the store can be read the
  // game waits, the start screen staying as drawn.
  if (startScreen_ && frame_ > 0) {
    if (!platform_->StoreReadable()) return FrameEnd::Continue;
    if (!LoadBehindStartScreen()) return FrameEnd::Stop;
  }
  ++frame_;
  if (audioAfterFirstFrame_ && frame_ > 1) {
    audioAfterFirstFrame_ = false;
    audioStarter_ = OpenAudio(engine_, options_, headless_);
  }
  if (audioStarter_ && audioStarter_->Poll(Audio::Of(engine_), false)) audioStarter_.reset();
  const bool capture = !options_.screenshot.empty();
  const bool last = options_.maxFrames > 0 && frame_ >= options_.maxFrames;
  const bool seriesShot = options_.screenshotEvery > 0 && frame_ % options_.screenshotEvery == 0;
  // Headless frames are drawn only when captured, so the logic runs at its own speed.
  drawThisFrame_ = renderer_ && (!headless_ || (capture && (last || seriesShot)));
  engine_.Tick(dt);
  if (drawThisFrame_ && capture && (last || seriesShot)) {
    lastShot_ = Image::ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight());
    shotIsCurrent_ = true;
    if (seriesShot) wroteAll_ &= WriteShot(lastShot_, NumberedShot(options_.screenshot, frame_));
  } else if (drawThisFrame_) {
    shotIsCurrent_ = false;
  }
  if (last) return FrameEnd::Stop;
  return drawThisFrame_ && !headless_ ? FrameEnd::Present : FrameEnd::Continue;
}

void GameSession::Finish() {
  if (!engine_.IsQuitting()) engine_.Quit();
  if (!options_.screenshot.empty()) {
    if (!shotIsCurrent_ && renderer_) {
      // The loop ended on a frame that was not read back: draw the final state once more.
      renderer_->Render(engine_, window_->DrawableWidth(), window_->DrawableHeight());
      lastShot_ = Image::ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight());
    }
    wroteAll_ &= WriteShot(lastShot_, options_.screenshot);
  }
  engine_.Prefs().Flush();
  std::string analyticsError;
  if (!engine_.Service<Analytics>().Service().Finish(analyticsError)) {
    std::fprintf(stderr, "longveil: analytics: %s\n", analyticsError.c_str());
    wroteAll_ = false;
  }
  exitCode_ = wroteAll_ && !refused_ ? 0 : 1;
}

}  // namespace

int RunGame(const AppOptions& options) {
  // In a browser the page goes on calling the frames after this returns: the session stays.
  static std::unique_ptr<GameSession> session;
  session = std::make_unique<GameSession>(options);
  if (const int code = session->Start()) {
    session.reset();
    return code;
  }
  GameSession* running = session.get();
  const bool ended = running->Platform().Run(
      running->FixedStep(), [running](float dt) { return running->Frame(dt); }, [running] { running->Finish(); });
  if (!ended) return 0;
  const int code = session->ExitCode();
  session.reset();
  return code;
}

}  // namespace lv

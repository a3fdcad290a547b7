#pragma once
// GameView: one launch of the whole game in this process, ticked by the test and drawn
// offscreen on demand, with a recording audio service and a recording haptics service, so
// a test can press the game's buttons and check both the drawn frame and what was heard.

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioService.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/services/RecordingHapticService.h"
#include "engine/ui/UIRect.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {

class GameView {
 public:
  struct Setup {
    bool draw = false;                      ///< open an offscreen window to draw frames in
    bool autopilot = false;                 ///< synthetic touches play the game
    std::unique_ptr<AudioService> sound = {};  ///< the audio service; null: a recording one
  };

  /// Starts the game on `prefsPath`.
  GameView(const fs::path& prefsPath, Setup setup) {
    if (setup.draw) {
      WindowSettings settings;
      settings.offscreen = true;
      window_ = std::make_unique<RenderWindow>();
      if (!window_->Open(settings)) {
        error = window_->Error();
        return;
      }
      renderer_ = std::make_unique<SceneRenderer>(SceneRendererSettings{LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf"});
      if (!renderer_->Ready()) {
        error = renderer_->Error();
        return;
      }
      Input::Of(engine).SetScreen(window_->DrawableWidth(), window_->DrawableHeight(), 160);
    } else {
      const WindowSettings portrait;
      Input::Of(engine).SetScreen(portrait.width, portrait.height, 160);
    }
    engine.SetPrefs(std::make_unique<PreferenceStore>(prefsPath.string()));
    if (setup.sound) {
      Audio::Of(engine).Install(std::move(setup.sound));
    } else {
      audio = &Audio::Of(engine).Install<RecordingAudioService>(&engine.GetTime());
    }
    haptics = &engine.Service<Haptics>().Install<RecordingHapticService>();
    GameOptions options;
    options.contentDir = fs::path(LV_SOURCE_DIR) / "content";
    options.autopilot = setup.autopilot;
    if (auto start = StartGame(engine, options)) error = *start;
  }
  ~GameView() {
    engine.Prefs().Flush();
    Audio::Of(engine).Install(nullptr);  // a device closes while the test still runs
    renderer_.reset();
    if (window_) window_->Close();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60);
  }
  /// Ticks until `done` holds, at most `limit` frames; false when it never did.
  template <class F>
  bool TickUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  /// The frame as it stands now.
  Image Draw() {
    renderer_->Render(engine, window_->DrawableWidth(), window_->DrawableHeight());
    return Image::ReadFramebuffer(window_->DrawableWidth(), window_->DrawableHeight());
  }

  /// The object named `name` anywhere in the game, inactive ones included.
  SceneObject* Find(const std::string& name) {
    for (UIRect* rect : engine.FindObjectsOfType<UIRect>(true))
      if (rect->Owner().Name() == name) return &rect->Owner();
    return nullptr;
  }
  /// Taps the middle of the element named `name` with a finger, a frame down and a frame
  /// up, as a player would; false when it is not on screen.
  bool Tap(const std::string& name) {
    SceneObject* object = Find(name);
    UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) return false;
    const Vec2 at = rect->GetScreenRect().Center();
    Input::Of(engine).PressTouch(7, at);
    Tick();
    Input::Of(engine).ReleaseTouch(7, at);
    Tick();
    return true;
  }

  std::string error;
  Engine engine;
  RecordingAudioService* audio = nullptr;  ///< unless another service was set up
  RecordingHapticService* haptics = nullptr;

 private:
  std::unique_ptr<RenderWindow> window_;
  std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace lv::e2e

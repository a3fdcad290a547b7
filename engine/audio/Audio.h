#pragma once
// Audio: the engine-wide sound slot and mixer desk. It holds the installed service (the
// silent one until a platform or a test installs another), the master, effects and music
// volumes with their switches, and the pause state, and turns each request into one gain
// for the service. While the application is in the background everything holds.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace lv {

/// How one effect is played: its loudness and pitch, and how far each may vary at random
/// from play to play so repeated sounds do not sound mechanical.
struct SoundParams {
  float volume = 1;           ///< 0..1, before the effects and master volumes
  float pitch = 1;            ///< playback speed; 2 = an octave up
  float pitchVariation = 0;   ///< each play's pitch is scaled by 1 +- up to this share
  float volumeVariation = 0;  ///< each play's volume is scaled by 1 - up to this share
};

class Audio : public EngineService {
 public:
  static constexpr float kDefaultMusicFade = 1.0f;  // seconds of a music cross-fade

  explicit Audio(Engine& engine);

  static Audio& Of(Engine& engine) { return engine.Service<Audio>(); }

  AudioService& Service() { return *service_; }
  /// Installs `service` (null puts the silent one back) and returns it. Clips loaded
  /// before are loaded again into the new service; the music asked for carries on.
  AudioService& Install(std::unique_ptr<AudioService> service);
  /// Installs a service that already holds the first `preloaded` of Clips() (loaded off the
  /// frame path); only the clips asked for since are loaded into it here.
  AudioService& Install(std::unique_ptr<AudioService> service, size_t preloaded);
  /// Every clip loaded so far, by name and file, in the order asked for.
  const std::vector<std::pair<std::string, std::filesystem::path>>& Clips() const { return loaded_; }
  template <class T, class... A>
  T& Install(A&&... args) {
    auto service = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *service;
    Install(std::unique_ptr<AudioService>(std::move(service)));
    return ref;
  }

  /// Loads a clip under `name`. A missing or unreadable file is reported in `error` and
  /// leaves the game without that one sound.
  bool Load(const std::string& name, const std::filesystem::path& file, std::string& error);

  void PlaySound(const std::string& name, const SoundParams& params = {});
  /// Loops `name` as the music (cross-fading from the one before); it is remembered while
  /// music is switched off or muted and starts when it is heard again.
  void PlayMusic(const std::string& name, float fadeSeconds = kDefaultMusicFade);
  void StopMusic(float fadeSeconds = kDefaultMusicFade);
  /// The music last asked for; empty after StopMusic.
  const std::string& Music() const { return music_; }

  // ---- the desk: volumes 0..1 (clamped) and switches ------------------------------------
  void SetMasterVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetMusicVolume(float volume);
  float MasterVolume() const { return master_; }
  float EffectsVolume() const { return effects_; }
  float MusicVolume() const { return musicVolume_; }
  /// Silences everything (the command line's --mute).
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  /// The player's sound switch: effects on or off.
  void SetEffectsEnabled(bool enabled);
  bool EffectsEnabled() const { return effectsOn_; }
  /// The player's music switch.
  void SetMusicEnabled(bool enabled);
  bool MusicEnabled() const { return musicOn_; }

  /// Holds or releases all sound for the game's own pause (the pause button); the
  /// background pause is followed by itself. Effects asked for while held are dropped.
  void SetGamePaused(bool paused);
  bool Paused() const { return gamePaused_ || backgroundPaused_; }

  /// The gains the service receives now.
  float EffectsGain() const;
  float MusicGain() const;

 private:
  void OnApplicationPause(bool paused);
  void ApplyPause(bool wasPaused);
  void ApplyMusic();

  Engine& engine_;
  Subscription applicationPause_;
  std::unique_ptr<AudioService> service_;
  std::vector<std::pair<std::string, std::filesystem::path>> loaded_;
  // Variation has its own generator: a sound must never move the shared one, which
  // seeded runs and generated levels replay.
  Random variation_{0x50D0A7u};
  std::string music_;
  bool musicSounding_ = false;  // the service is playing music_
  float master_ = 1, effects_ = 1, musicVolume_ = 1;
  bool muted_ = false, effectsOn_ = true, musicOn_ = true;
  bool gamePaused_ = false, backgroundPaused_ = false;
};

}  // namespace lv

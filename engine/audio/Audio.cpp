/*
 * Applies volumes, switches and pause to sound requests before they reach the installed service.
 * An effect's gain is fixed when it is played, so later volume changes do not touch it. Music is
 * tracked by two members, the name asked for and whether the service was told to play it, and
 * ApplyMusic brings the service in line after a change. The two pause causes are merged, and the
 * service hears only changes of the merged state.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <system_error>

namespace lv {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Audio::Audio(Engine& engine)
    : engine_(engine),
      applicationPause_(engine_.ApplicationPause.Subscribe(this, &Audio::OnApplicationPause)),
      service_(std::make_unique<SilentAudioService>()) {}

AudioService& Audio::Install(std::unique_ptr<AudioService> service) { return Install(std::move(service), 0); }

AudioService& Audio::Install(std::unique_ptr<AudioService> service, size_t preloaded) {
  // The silent replacement holds no clips, so none count as preloaded. This has to be tested
  // before the next line moves `service` away.
  if (!service) preloaded = 0;
  service_ = service ? std::move(service) : std::make_unique<SilentAudioService>();
  for (size_t i = preloaded; i < loaded_.size(); ++i) {
    std::string ignored;  // it loaded once; the new service reports through its own log
    service_->Load(loaded_[i].first, loaded_[i].second, ignored);
  }
  // The new service has not been asked for music yet; clearing the flag makes ApplyMusic start the
  // track instead of only setting its gain.
  musicSounding_ = false;
  if (Paused()) service_->Pause();
  ApplyMusic();
  return *service_;
}

bool Audio::Load(const std::string& name, const std::filesystem::path& file, std::string& error) {
  // With an error code, a file system failure reads as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "sound \"" + name + "\": " + file.string() + " does not exist";
    return false;
  }
  if (!service_->Load(name, file, error)) return false;
  // Only successful loads are kept, since Install replays this list into a new service.
  loaded_.emplace_back(name, file);
  return true;
}

float Audio::EffectsGain() const { return muted_ || !effectsOn_ ? 0 : master_ * effects_; }

float Audio::MusicGain() const { return muted_ || !musicOn_ ? 0 : master_ * musicVolume_; }

void Audio::PlaySound(const std::string& name, const SoundParams& params) {
  if (Paused()) return;
  float gain = EffectsGain() * Clamp01(params.volume);
  // With a variation of 0.2 and a drawn value of 0.5, the gain is scaled by 1 - 0.1 = 0.9.
  if (params.volumeVariation > 0) gain *= 1 - Clamp01(params.volumeVariation) * variation_.Value();
  if (gain <= 0) return;
  // Zero or a negative pitch falls back to the recorded speed.
  float pitch = params.pitch > 0 ? params.pitch : 1;
  if (params.pitchVariation > 0) pitch *= 1 + variation_.Range(-params.pitchVariation, params.pitchVariation);
  service_->PlaySound(name, gain, pitch);
}

void Audio::PlayMusic(const std::string& name, float fadeSeconds) {
  if (name == music_ && musicSounding_) return;
  // Stored before the gain is checked, so ApplyMusic can start it once music is audible; it then
  // uses the default fade, not `fadeSeconds`.
  music_ = name;
  if (MusicGain() <= 0) return;
  service_->PlayMusic(music_, MusicGain(), std::max(0.0f, fadeSeconds));
  musicSounding_ = true;
}

void Audio::StopMusic(float fadeSeconds) {
  music_.clear();
  if (!musicSounding_) return;
  service_->StopMusic(std::max(0.0f, fadeSeconds));
  musicSounding_ = false;
}

// Brings the service's music in line with the desk after a volume or switch change.
void Audio::ApplyMusic() {
  const float gain = MusicGain();
  if (gain <= 0) {
    if (musicSounding_) service_->StopMusic(0);
    musicSounding_ = false;
  } else if (musicSounding_) {
    service_->SetMusicGain(gain);
  } else if (!music_.empty()) {
    service_->PlayMusic(music_, gain, kDefaultMusicFade);
    musicSounding_ = true;
  }
}

void Audio::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  ApplyMusic();
}

void Audio::SetEffectsVolume(float volume) { effects_ = Clamp01(volume); }

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = Clamp01(volume);
  ApplyMusic();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  if (muted_) service_->StopSounds();
  ApplyMusic();
}

void Audio::SetEffectsEnabled(bool enabled) {
  effectsOn_ = enabled;
  if (!effectsOn_) service_->StopSounds();
}

void Audio::SetMusicEnabled(bool enabled) {
  musicOn_ = enabled;
  ApplyMusic();
}

void Audio::SetGamePaused(bool paused) {
  // Read before the flag changes, as ApplyPause compares the old merged state with the new one.
  const bool was = Paused();
  gamePaused_ = paused;
  ApplyPause(was);
}

void Audio::OnApplicationPause(bool paused) {
  const bool was = Paused();
  backgroundPaused_ = paused;
  ApplyPause(was);
}

void Audio::ApplyPause(bool wasPaused) {
  // If the game is paused and then goes to the background, no second Pause is sent, and coming
  // back sends no Resume while the game's own pause still holds.
  if (Paused() == wasPaused) return;
  if (Paused()) {
    service_->Pause();
  } else {
    service_->Resume();
  }
}

}  // namespace lv

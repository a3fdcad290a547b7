#pragma once
// MixerAudioService: the audio service on SDL2_mixer. Clips are decoded into memory at
// load time; effects take the free channels (the oldest one when all are busy), and the
// music is a looping clip on one of two reserved channels, so that the next music can
// fade in on the other while the last fades out. Pitch is played by resampling the clip,
// with one copy kept per pitch step.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioService.h"

struct Mix_Chunk;

namespace lv {

struct MixerSettings {
  int frequency = 44100;  ///< = 44100, samples per second of the device
  int chunkSize = 1024;   ///< = 1024, samples per device buffer (latency against stutter)
  int effectChannels = 16;  ///< = 16, effects that can sound at once
};

class MixerAudioService final : public AudioService {
 public:
  /// Opens the audio device. Returns null, with `why` saying so, when there is none to
  /// play on: SDL finds no device, or only the dummy driver that plays into nothing.
  static std::unique_ptr<MixerAudioService> Open(const MixerSettings& settings, std::string& why);
  ~MixerAudioService() override;
  MixerAudioService(const MixerAudioService&) = delete;
  MixerAudioService& operator=(const MixerAudioService&) = delete;

  bool Load(const std::string& name, const std::filesystem::path& file, std::string& error) override;
  void PlaySound(const std::string& name, float gain, float pitch) override;
  void StopSounds() override;
  void PlayMusic(const std::string& name, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override;
  void StopMusic(float fadeSeconds) override;
  void Pause() override;
  void Resume() override;

  /// How long the clip `name` plays at its own pitch; 0 when it is not loaded.
  float ClipSeconds(const std::string& name) const;
  /// The SDL audio driver in use ("pulseaudio", "alsa", "disk"...).
  const std::string& Driver() const { return driver_; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  struct Clip {
    Chunk original;
    std::map<int, Chunk> pitched;  // by pitch step
  };

  explicit MixerAudioService(const MixerSettings& settings) : settings_(settings) {}
  Mix_Chunk* Pitched(Clip& clip, float pitch);

  MixerSettings settings_;
  std::string driver_;
  int channels_ = 2;  // interleaved samples per frame of the opened device
  int frequency_ = 0;
  std::unordered_map<std::string, Clip> clips_;
  std::string music_;   // the clip looping on musicChannel_
  int musicChannel_ = -1;
  bool paused_ = false;  // a channel started now must wait for Resume
};

}  // namespace lv

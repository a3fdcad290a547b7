#pragma once
// AudioService: the platform's sound output as the engine sees it — named clips loaded
// once, effects played on channels of their own, one looping music stream that cross-fades
// to the next, pause and resume. Gains arrive already mixed (master x group x request),
// so an implementation only plays; Audio decides what is heard.

#include <filesystem>
#include <string>

namespace lv {

class AudioService {
 public:
  virtual ~AudioService() = default;
  /// Reads `file` (WAV or OGG) under `name`; false with `error` set when it cannot be used.
  /// Called while the game starts, never on the frame path.
  virtual bool Load(const std::string& name, const std::filesystem::path& file, std::string& error) = 0;
  /// Plays the clip `name` once on a free channel at `gain` (0..1), its speed and pitch
  /// scaled by `pitch` (1 = as recorded). Unknown names play nothing.
  virtual void PlaySound(const std::string& name, float gain, float pitch) = 0;
  /// Silences every effect that is still sounding.
  virtual void StopSounds() = 0;
  /// Loops the clip `name` as the music at `gain`, fading the previous music out and this
  /// one in over `fadeSeconds`. Asking for the music already playing only sets its gain.
  virtual void PlayMusic(const std::string& name, float gain, float fadeSeconds) = 0;
  virtual void SetMusicGain(float gain) = 0;
  virtual void StopMusic(float fadeSeconds) = 0;
  /// Holds every channel where it is (the game went to the background or paused).
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

/// Plays nothing: where there is no audio device (headless runs, the dummy driver).
class SilentAudioService final : public AudioService {
 public:
  bool Load(const std::string&, const std::filesystem::path&, std::string&) override { return true; }
  void PlaySound(const std::string&, float, float) override {}
  void StopSounds() override {}
  void PlayMusic(const std::string&, float, float) override {}
  void SetMusicGain(float) override {}
  void StopMusic(float) override {}
  void Pause() override {}
  void Resume() override {}
};

}  // namespace lv

#pragma once
// RecordingAudioService: keeps every request it receives, in order, so tests can check
// what the player would have heard and when.

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"

namespace lv {

class RecordingAudioService final : public AudioService {
 public:
  enum class Operation { Load, PlaySound, StopSounds, PlayMusic, SetMusicGain, StopMusic, Pause, Resume };

  struct Call {
    Operation operation;
    std::string name = {};  ///< Load, PlaySound, PlayMusic
    float gain = 0;     ///< PlaySound, PlayMusic, SetMusicGain
    float pitch = 1;    ///< PlaySound
    float fade = 0;     ///< PlayMusic, StopMusic
    uint64_t frame = 0; ///< the engine frame the request came in, when a clock is given
  };

  /// `clock` (optional) stamps every call with its frame, so tests can place requests in time.
  explicit RecordingAudioService(const Time* clock = nullptr) : clock_(clock) {}

  bool Load(const std::string& name, const std::filesystem::path&, std::string&) override;
  void PlaySound(const std::string& name, float gain, float pitch) override;
  void StopSounds() override { Add({Operation::StopSounds}); }
  void PlayMusic(const std::string& name, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override;
  void StopMusic(float fadeSeconds) override;
  void Pause() override { Add({Operation::Pause}); }
  void Resume() override { Add({Operation::Resume}); }

  const std::vector<Call>& Calls() const { return calls_; }
  /// The PlaySound calls, in order.
  std::vector<Call> Sounds() const;
  /// How many times the clip `name` was played.
  int Plays(const std::string& name) const;
  int Count(Operation operation) const;
  void Clear() { calls_.clear(); }

 private:
  void Add(Call call);

  const Time* clock_;
  std::vector<Call> calls_;
};

}  // namespace lv

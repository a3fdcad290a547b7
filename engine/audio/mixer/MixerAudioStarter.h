#pragma once
// MixerAudioStarter: opens the mixer's device and decodes the game's clips on a thread of
// its own while the game starts and plays its first frames, so that neither start-up nor a
// frame waits for the audio driver (probing drivers and devices can take a tenth of a
// second) or for the disk. Until it is handed over, Audio plays into silence.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer/MixerAudioService.h"

namespace lv {

class Audio;

class MixerAudioStarter {
 public:
  /// Starts opening the device and, once it is open, decoding Clips() of `audio` as they
  /// are now. Clips asked for later are loaded when the service is handed over.
  MixerAudioStarter(const Audio& audio, const MixerSettings& settings);
  /// Waits for the thread: a device still opening is closed again.
  ~MixerAudioStarter();
  MixerAudioStarter(const MixerAudioStarter&) = delete;
  MixerAudioStarter& operator=(const MixerAudioStarter&) = delete;

  /// Hands the service to `audio` once it is ready, waiting for it only when `wait` (a
  /// recorded run must hear its first frame). True when nothing is left to do: the service
  /// was installed, or there is no device, which is logged and never an error.
  bool Poll(Audio& audio, bool wait);

 private:
  struct Opened {
    std::unique_ptr<MixerAudioService> service;
    std::string why;                 ///< why there is no service
    std::vector<std::string> errors;  ///< clips that could not be decoded
  };

  size_t preloaded_ = 0;
  std::future<Opened> opening_;
};

}  // namespace lv

#include "engine/audio/mixer/MixerAudioStarter.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace lv {

namespace {

#ifdef __EMSCRIPTEN__
constexpr auto kOpening = std::launch::deferred;  // a page has no threads: open on the first poll
#else
constexpr auto kOpening = std::launch::async;
#endif

}  // namespace

MixerAudioStarter::MixerAudioStarter(const Audio& audio, const MixerSettings& settings)
    : preloaded_(audio.Clips().size()) {
  opening_ = std::async(kOpening, [settings, clips = audio.Clips()] {
    Opened opened;
    opened.service = MixerAudioService::Open(settings, opened.why);
    if (opened.service) {
      for (const auto& [name, file] : clips) {
        std::string error;
        if (!opened.service->Load(name, file, error)) opened.errors.push_back(error);
      }
    }
    // SDL keeps per-thread state (its error text) that it frees by itself only for threads
    // it made.
    if (kOpening == std::launch::async) SDL_TLSCleanup();
    return opened;
  });
}

// A future of std::async waits for its thread as it goes; one deferred never runs.
MixerAudioStarter::~MixerAudioStarter() = default;

bool MixerAudioStarter::Poll(Audio& audio, bool wait) {
  if (!opening_.valid()) return true;
  if (!wait && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
  Opened opened = opening_.get();
  for (const std::string& error : opened.errors) Log::Warning(error + "; the game plays without it");
  if (!opened.service) {
    Log::Message(opened.why + "; playing without sound");
    return true;
  }
  audio.Install(std::move(opened.service), preloaded_);
  return true;
}

}  // namespace lv

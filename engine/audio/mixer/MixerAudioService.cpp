#include "engine/audio/mixer/MixerAudioService.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer/MixerLibrary.h"

namespace lv {

namespace {

// Two channels, 0 and 1, are kept for the music so effects never take them.
constexpr int kMusicChannels = 2;
constexpr int kMusicGroup = 1;
constexpr int kEffectsGroup = 2;  // a tag of its own: -1 would stand for every channel
// Pitch is played in steps of a quarter semitone: close enough for any ear, and it bounds
// the resampled copies kept per clip.
constexpr float kStepsPerOctave = 48;
constexpr int kMaxPitchSteps = 2 * static_cast<int>(kStepsPerOctave);  // two octaves each way

int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

const MixerLibrary& Mix() { return MixerLibrary::Loaded(); }

int Milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000)); }

}  // namespace

void MixerAudioService::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  // The mixer halts any channel still playing the chunk before it frees it.
  if (chunk) Mix().FreeChunk(chunk);
}

std::unique_ptr<MixerAudioService> MixerAudioService::Open(const MixerSettings& settings, std::string& why) {
  if (!MixerLibrary::Load(why)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0) {
    why = "no audio device (the dummy driver plays into nothing)";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device is opened in the one format the resampler knows; SDL converts to the
  // hardware's own.
  if (Mix().OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2, settings.chunkSize, nullptr, 0) != 0) {
    why = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioService> service(new MixerAudioService(settings));
  service->driver_ = driver;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix().QuerySpec(&frequency, &format, &channels);
  service->channels_ = std::max(1, channels);
  service->frequency_ = frequency;
  const int allocated = kMusicChannels + std::max(1, settings.effectChannels);
  Mix().AllocateChannels(allocated);
  Mix().ReserveChannels(kMusicChannels);
  Mix().GroupChannels(0, kMusicChannels - 1, kMusicGroup);
  Mix().GroupChannels(kMusicChannels, allocated - 1, kEffectsGroup);
  return service;
}

MixerAudioService::~MixerAudioService() {
  Mix().HaltChannel(-1);
  clips_.clear();  // chunks go while the device is still open
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioService::Load(const std::string& name, const std::filesystem::path& file, std::string& error) {
  SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
  // The mixer does not give back a source it could not read when asked to close it, so
  // the file is closed here either way.
  Mix_Chunk* chunk = source ? Mix().LoadWAV_RW(source, 0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!chunk) {
    error = "sound \"" + name + "\": cannot read " + file.string() + ": " + SDL_GetError();
    return false;
  }
  Clip& clip = clips_[name];
  clip.pitched.clear();
  clip.original.reset(chunk);
  return true;
}

// A copy of the clip played `pitch` times as fast (linear interpolation between frames of
// the device format, 16-bit interleaved), made once per pitch step.
Mix_Chunk* MixerAudioService::Pitched(Clip& clip, float pitch) {
  const int step = std::clamp(static_cast<int>(std::lround(std::log2(pitch) * kStepsPerOctave)), -kMaxPitchSteps, kMaxPitchSteps);
  if (step == 0) return clip.original.get();
  if (auto it = clip.pitched.find(step); it != clip.pitched.end()) return it->second.get();

  const double rate = std::exp2(step / kStepsPerOctave);
  const Mix_Chunk& source = *clip.original;
  const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
  const size_t inFrames = source.alen / (sizeof(Sint16) * channels_);
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / rate));
  const size_t bytes = outFrames * channels_ * sizeof(Sint16);
  auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!out || !chunk) {
    SDL_free(out);
    SDL_free(chunk);
    return clip.original.get();
  }
  for (size_t f = 0; f < outFrames; ++f) {
    const double at = f * rate;
    const size_t i = std::min(static_cast<size_t>(at), inFrames - 1);
    const size_t j = std::min(i + 1, inFrames - 1);
    const double t = at - static_cast<double>(i);
    for (int c = 0; c < channels_; ++c) {
      const double a = in[i * channels_ + c], b = in[j * channels_ + c];
      out[f * channels_ + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  chunk->allocated = 1;  // the mixer frees abuf with SDL_free
  chunk->abuf = reinterpret_cast<Uint8*>(out);
  chunk->alen = static_cast<Uint32>(bytes);
  chunk->volume = MIX_MAX_VOLUME;
  return clip.pitched.emplace(step, Chunk(chunk)).first->second.get();
}

float MixerAudioService::ClipSeconds(const std::string& name) const {
  auto it = clips_.find(name);
  if (it == clips_.end() || !it->second.original || frequency_ <= 0) return 0;
  return static_cast<float>(it->second.original->alen) / (sizeof(Sint16) * channels_) / frequency_;
}

void MixerAudioService::PlaySound(const std::string& name, float gain, float pitch) {
  auto it = clips_.find(name);
  if (it == clips_.end() || !it->second.original) return;
  Mix_Chunk* chunk = Pitched(it->second, pitch);
  int channel = Mix().PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every effect channel is busy: the oldest sound gives way.
    const int oldest = Mix().GroupOldest(kEffectsGroup);
    if (oldest < 0) return;
    Mix().HaltChannel(oldest);
    channel = Mix().PlayChannel(oldest, chunk, 0);
    if (channel < 0) return;
  }
  Mix().Volume(channel, MixVolume(gain));
  if (paused_) Mix().Pause(channel);
}

void MixerAudioService::StopSounds() { Mix().HaltGroup(kEffectsGroup); }

void MixerAudioService::PlayMusic(const std::string& name, float gain, float fadeSeconds) {
  if (name == music_ && musicChannel_ >= 0 && Mix().Playing(musicChannel_)) {
    SetMusicGain(gain);
    return;
  }
  auto it = clips_.find(name);
  if (it == clips_.end() || !it->second.original) {
    StopMusic(fadeSeconds);
    return;
  }
  const int fade = Milliseconds(fadeSeconds);
  const int next = musicChannel_ == 0 ? 1 : 0;
  if (musicChannel_ >= 0) {
    if (fade > 0) {
      Mix().FadeOutChannel(musicChannel_, fade);
    } else {
      Mix().HaltChannel(musicChannel_);
    }
  }
  Mix().HaltChannel(next);
  // A fade-in rises to the channel's volume, so the volume is set first.
  Mix().Volume(next, MixVolume(gain));
  if (fade > 0) {
    Mix().FadeInChannel(next, it->second.original.get(), -1, fade);
  } else {
    Mix().PlayChannel(next, it->second.original.get(), -1);
  }
  if (paused_) Mix().Pause(next);
  musicChannel_ = next;
  music_ = name;
}

void MixerAudioService::SetMusicGain(float gain) {
  if (musicChannel_ >= 0) Mix().Volume(musicChannel_, MixVolume(gain));
}

void MixerAudioService::StopMusic(float fadeSeconds) {
  const int fade = Milliseconds(fadeSeconds);
  for (int c = 0; c < kMusicChannels; ++c) {
    if (fade > 0) {
      Mix().FadeOutChannel(c, fade);
    } else {
      Mix().HaltChannel(c);
    }
  }
  musicChannel_ = -1;
  music_.clear();
}

void MixerAudioService::Pause() {
  paused_ = true;
  Mix().Pause(-1);
}

void MixerAudioService::Resume() {
  paused_ = false;
  Mix().Resume(-1);
}

}  // namespace lv

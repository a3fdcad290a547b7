#pragma once
// MixerLibrary: the SDL2_mixer functions the audio service calls, loaded when sound is
// first opened instead of when the program starts. A program linked to the mixer maps the
// mixer's codec libraries (FluidSynth and what it brings: GLib, JACK, readline...) before
// its main runs, about 9 ms on the way to the first frame of a game that plays WAV clips;
// loaded by the thread that opens the device, that time passes beside the first frames.
// The browser build links the mixer in and takes its functions as they are.

#include <SDL2/SDL_mixer.h>

#include <string>

namespace lv {

struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_FadeInChannel) FadeInChannel = nullptr;
  decltype(&::Mix_FadeOutChannel) FadeOutChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltGroup) HaltGroup = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;

  /// The mixer's functions, loaded by the first call (from any thread; the library stays
  /// loaded). Null, with `why` naming what is missing, when the library cannot be loaded.
  static const MixerLibrary* Load(std::string& why);
  /// The functions once Load has succeeded.
  static const MixerLibrary& Loaded();
};

}  // namespace lv

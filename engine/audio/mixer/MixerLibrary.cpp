/*
 * Fills one process-wide table of SDL2_mixer function pointers, by opening the shared library at
 * run time or, under Emscripten, by taking the addresses of the linked functions. LoadOnce builds
 * the table together with a failure text, and Library keeps that result for the rest of the run,
 * so a failed load is not tried again. Load checks the text before it gives out the table; Loaded
 * gives it out unchecked, so Load must have succeeded first.
 */
#include "engine/audio/mixer/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace lv {

namespace {

struct Loading {
  MixerLibrary functions;
  std::string why;  ///< empty once every function is there
};

#ifndef __EMSCRIPTEN__
template <typename F>
void Take(F& f, const char* name, void* library, std::string& why) {
  f = reinterpret_cast<F>(::dlsym(library, name));
  if (!f && why.empty()) why = std::string("SDL2_mixer has no ") + name;
}
#endif

Loading LoadOnce() {
  Loading loading;
  void* library = nullptr;
#ifndef __EMSCRIPTEN__
  // Its runtime name, then the development link's, for a mixer installed by hand.
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call.
    if ((library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  }
  if (!library) {
    // dlerror may return null, which a std::string cannot be built from.
    const char* error = ::dlerror();
    loading.why = std::string("cannot load SDL2_mixer: ") + (error ? error : "not found");
    return loading;
  }
#endif
  MixerLibrary& m = loading.functions;
  std::string& why = loading.why;
#ifdef __EMSCRIPTEN__
  (void)library;
  (void)why;
#define LV_TAKE(name) m.name = &::Mix_##name  // linked in: the mixer's own
#else
// One name serves twice: Volume is the field, Mix_Volume the symbol.
#define LV_TAKE(name) Take(m.name, "Mix_" #name, library, why)
#endif
  LV_TAKE(OpenAudioDevice);
  LV_TAKE(QuerySpec);
  LV_TAKE(CloseAudio);
  LV_TAKE(AllocateChannels);
  LV_TAKE(ReserveChannels);
  LV_TAKE(GroupChannels);
  LV_TAKE(GroupOldest);
  LV_TAKE(LoadWAV_RW);
  LV_TAKE(FreeChunk);
  LV_TAKE(PlayChannel);
  LV_TAKE(FadeInChannel);
  LV_TAKE(FadeOutChannel);
  LV_TAKE(HaltChannel);
  LV_TAKE(HaltGroup);
  LV_TAKE(Volume);
  LV_TAKE(Playing);
  LV_TAKE(Pause);
  LV_TAKE(Resume);
#undef LV_TAKE
  return loading;
}

const Loading& Library() {
  static const Loading loading = LoadOnce();  // loaded once, whichever thread asks first
  return loading;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& why) {
  const Loading& loading = Library();
  if (loading.why.empty()) return &loading.functions;
  why = "no audio: " + loading.why;
  return nullptr;
}

const MixerLibrary& MixerLibrary::Loaded() { return Library().functions; }

}  // namespace lv

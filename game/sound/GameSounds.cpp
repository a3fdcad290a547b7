/*
 * Lists the sound names and loads one WAV for each, so a name left out of the list is never loaded
 * here.
 */
#include "game/sound/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace lv {

const std::vector<std::string>& sounds::All() {
  static const std::vector<std::string> all = {
      kPickUp,     kVeilCut,    kObstacleThud, kRampLaunch, kLanding, kFall,      kFinishArch, kGroomHappy,
      kGroomSad,   kWinJingle,  kLoseJingle,   kUiTap,      kScoreTick, kMusicPlay, kMusicMenu,
  };
  return all;
}

int LoadGameSounds(Audio& audio, const std::filesystem::path& folder) {
  // The error-code overload reports a failed lookup as false instead of throwing; a missing folder
  // then gives one warning rather than one per sound.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Warning("no sounds folder at " + folder.string() + "; the game plays without sound");
    return 0;
  }
  int loaded = 0;
  for (const std::string& name : sounds::All()) {
    std::string error;
    if (audio.Load(name, folder / (name + ".wav"), error)) {
      ++loaded;
    } else {
      Log::Warning(error + "; the game plays without it");
    }
  }
  return loaded;
}

}  // namespace lv

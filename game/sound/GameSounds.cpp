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

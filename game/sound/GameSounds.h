#pragma once
// GameSounds: the names of the game's sounds and music loops, and their loading from the
// sounds folder (assets/sounds/, one WAV per name, made by scripts/make-sounds.py).

#include <filesystem>
#include <string>
#include <vector>

namespace lv {

class Audio;

namespace sounds {

inline const std::string kPickUp = "pickup";
inline const std::string kVeilCut = "veil_cut";
inline const std::string kObstacleThud = "obstacle_thud";
inline const std::string kRampLaunch = "ramp_launch";
inline const std::string kLanding = "landing";
inline const std::string kFall = "fall";
inline const std::string kFinishArch = "finish_arch";
inline const std::string kGroomHappy = "groom_happy";
inline const std::string kGroomSad = "groom_sad";
inline const std::string kWinJingle = "win_jingle";
inline const std::string kLoseJingle = "lose_jingle";
inline const std::string kUiTap = "ui_tap";
inline const std::string kScoreTick = "score_tick";
inline const std::string kMusicPlay = "music_play";
inline const std::string kMusicMenu = "music_menu";

/// Every name above, effects first.
const std::vector<std::string>& All();

}  // namespace sounds

/// Loads every sound from `folder` into `audio`. A missing or bad file is logged as a
/// warning naming it, and the game goes on without that sound. Returns how many loaded.
int LoadGameSounds(Audio& audio, const std::filesystem::path& folder);

}  // namespace lv

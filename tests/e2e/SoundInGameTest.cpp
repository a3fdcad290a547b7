// Sound in whole games: the moments of play ask for their sounds, the player's switches
// silence sounds, music and haptics and survive a relaunch, and the real SDL2_mixer path
// writes what is heard (SDL's disk driver stands in for the speaker).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "content/screens/SettingsPanel.h"
#include "engine/audio/mixer/MixerAudioService.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SettingsSwitches.h"
#include "tests/e2e/GameView.h"
#include "tests/engine/audio/DiskAudio.h"

namespace lv::e2e {
namespace {

using AudioOp = RecordingAudioService::Operation;

// How often each moment happened in a game.
struct MomentCount {
  int pickUps = 0, hits = 0, cuts = 0, flights = 0, landings = 0, falls = 0, finishes = 0, happy = 0, sad = 0;
  std::vector<Subscription> listening;

  explicit MomentCount(Engine& engine) {
    PlayMoments& m = PlayMoments::Of(engine);
    listening.push_back(m.OnPickUp.Subscribe(this, [this](int) { ++pickUps; }));
    listening.push_back(m.OnObstacleHit.Subscribe(this, [this] { ++hits; }));
    listening.push_back(m.OnVeilCut.Subscribe(this, [this] { ++cuts; }));
    listening.push_back(m.OnFlyStart.Subscribe(this, [this] { ++flights; }));
    listening.push_back(m.OnLanding.Subscribe(this, [this] { ++landings; }));
    listening.push_back(m.OnFall.Subscribe(this, [this] { ++falls; }));
    listening.push_back(m.OnFinishReached.Subscribe(this, [this] { ++finishes; }));
    listening.push_back(m.OnGroomReaction.Subscribe(this, [this](bool h) { ++(h ? happy : sad); }));
  }
};

LevelStateType State() {
  LevelManager* level = LevelManager::Instance();
  return level ? level->LevelState() : LevelStateType::NotPlaying;
}

bool ReadyToPlay() {
  return LevelManager::Instance() && State() == LevelStateType::NotPlaying &&
         Engine::Current().FindObjectOfType<PlayerBehaviour>();
}

TEST(SoundInGameTest, EachMomentOfPlayAsksForItsSoundOnce) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt("Level", 5);  // levels 5 to 7: obstacles, holes and ramps
  }
  GameView view(dir / "prefs.db", {.autopilot = true});
  ASSERT_EQ(view.error, "");
  MomentCount moments(view.engine);
  int wins = 0, losses = 0;
  LevelStateType last = State();
  ASSERT_TRUE(view.TickUntil(
      [&] {
        const LevelStateType now = State();
        if (now != last) {
          wins += now == LevelStateType::Won;
          losses += now == LevelStateType::Lost;
          last = now;
        }
        return wins + losses == 3;
      },
      60 * 60 * 4));
  const RecordingAudioService& audio = *view.audio;
  EXPECT_GT(moments.pickUps, 5);
  EXPECT_GE(moments.flights, 1) << "no ramp was taken";
  EXPECT_EQ(audio.Plays(sounds::kPickUp), moments.pickUps);
  EXPECT_EQ(audio.Plays(sounds::kObstacleThud), moments.hits);
  EXPECT_EQ(audio.Plays(sounds::kVeilCut), moments.cuts);
  EXPECT_EQ(audio.Plays(sounds::kRampLaunch), moments.flights);
  EXPECT_EQ(audio.Plays(sounds::kLanding), moments.landings);
  EXPECT_EQ(moments.landings, moments.flights);
  EXPECT_EQ(audio.Plays(sounds::kFall), moments.falls);
  EXPECT_EQ(audio.Plays(sounds::kFinishArch), moments.finishes);
  EXPECT_EQ(audio.Plays(sounds::kGroomHappy), moments.happy);
  EXPECT_EQ(audio.Plays(sounds::kGroomSad), moments.sad);
  EXPECT_EQ(moments.happy + moments.sad, moments.finishes);
  EXPECT_EQ(audio.Plays(sounds::kWinJingle), wins);
  EXPECT_EQ(audio.Plays(sounds::kLoseJingle), losses);
  EXPECT_GE(audio.Count(AudioOp::PlayMusic), 2 * 3) << "the music did not follow the levels";
}

// Plays on until `count` more pick-ups were taken.
bool PlayUntilPickUps(GameView& view, const MomentCount& moments, int count) {
  const int target = moments.pickUps + count;
  return view.TickUntil([&] { return moments.pickUps >= target; }, 60 * 60);
}

TEST(SoundInGameTest, TheSwitchesSilenceSoundsMusicAndHapticsAndSurviveARelaunch) {
  TempDir dir;
  {
    GameView view(dir / "prefs.db", {.autopilot = true});
    ASSERT_EQ(view.error, "");
    ASSERT_TRUE(view.TickUntil(ReadyToPlay));
    view.Tick(30);
    for (const char* button : {"SettingsButton", "SOUND", "MUSIC", "VIBRATION", "Close"}) ASSERT_TRUE(view.Tap(button)) << button;
    view.audio->Clear();
    MomentCount moments(view.engine);
    ASSERT_TRUE(PlayUntilPickUps(view, moments, 2));
    EXPECT_EQ(view.audio->Plays(sounds::kPickUp), 0);
    EXPECT_EQ(view.audio->Count(AudioOp::PlayMusic), 0) << "music played with music off";
    EXPECT_TRUE(view.haptics->Feedback().empty()) << "a pick-up vibrated with vibration off";
  }
  GameView view(dir / "prefs.db", {.autopilot = true});
  ASSERT_EQ(view.error, "");
  ASSERT_TRUE(view.TickUntil(ReadyToPlay));
  auto* switches = SettingsSwitches::Instance();
  ASSERT_TRUE(switches);
  EXPECT_FALSE(switches->Sound());
  EXPECT_FALSE(switches->Music());
  EXPECT_FALSE(switches->Vibration());
  EXPECT_EQ(view.audio->Count(AudioOp::PlayMusic), 0) << "the relaunch forgot the music switch";
  MomentCount moments(view.engine);
  ASSERT_TRUE(PlayUntilPickUps(view, moments, 1));
  EXPECT_EQ(view.audio->Plays(sounds::kPickUp), 0) << "the relaunch forgot the sound switch";
  EXPECT_TRUE(view.haptics->Feedback().empty()) << "the relaunch forgot the vibration switch";

  // Switched back on from the pause panel, everything is heard and felt again at once.
  for (const char* button : {"PauseButton", "SOUND", "MUSIC", "VIBRATION", "Close"}) ASSERT_TRUE(view.Tap(button)) << button;
  const auto& calls = view.audio->Calls();
  const auto music = std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.operation == AudioOp::PlayMusic; });
  ASSERT_NE(music, calls.rend()) << "the music did not come back";
  EXPECT_EQ(music->name, sounds::kMusicPlay);
  EXPECT_EQ(view.audio->Count(AudioOp::PlayMusic), 1);
  ASSERT_TRUE(PlayUntilPickUps(view, moments, 1));
  EXPECT_EQ(view.audio->Plays(sounds::kPickUp), 1);
  EXPECT_FALSE(view.haptics->Feedback().empty());
}

// ---- through SDL2_mixer and SDL's disk driver ------------------------------------------------

using disk_audio::kBytesPerSecond;
using disk_audio::Peak;

// Plays the first level in real time on the mixer, with sound on or off and the music off,
// until `pickUps` were taken; returns where in the written audio each one was taken.
std::vector<size_t> PlayToTheSpeaker(const fs::path& raw, bool sound, int pickUps, std::vector<char>& written) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt(SettingsSwitches::kSoundKey, sound ? 1 : 0);
    prefs.SetInt(SettingsSwitches::kMusicKey, 0);  // so that the pick-ups stand alone
  }
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  std::string why;
  auto mixer = MixerAudioService::Open({}, why);
  EXPECT_TRUE(mixer) << why;
  if (!mixer) return {};
  std::vector<size_t> at;
  {
    GameView view(dir / "prefs.db", {.autopilot = true, .sound = std::move(mixer)});
    EXPECT_EQ(view.error, "");
    MomentCount moments(view.engine);
    const Subscription mark = PlayMoments::Of(view.engine).OnPickUp.Subscribe(&at, [&](int) {
      std::error_code ec;
      at.push_back(fs::file_size(raw, ec));
    });
    // Frames at the pace of the clock, so that the device's writing keeps up with play.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame < 60 * 60 && moments.pickUps < pickUps; ++frame) {
      view.Tick();
      std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000 / 60));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the last one sounds out
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  written = disk_audio::Read(raw);
  return at;
}

TEST(SoundInGameTest, TheMixerWritesEachPickUpWhereItWasTakenAndSilenceWithSoundOff) {
  TempDir dir;
  constexpr int kPickUps = 3;
  std::vector<char> written;
  const std::vector<size_t> at = PlayToTheSpeaker(dir / "on.raw", true, kPickUps, written);
  ASSERT_EQ(at.size(), size_t(kPickUps));
  const size_t window = kBytesPerSecond * 3 / 10;  // the chime lasts about 0.22 s
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_GT(Peak(written, at[i], at[i] + window), 3000) << "pick-up " << i << " was not heard";
  }
  // Before the first pick-up nothing sounds: no music, and the start takes no button.
  EXPECT_LT(Peak(written, 0, at[0] > window ? at[0] - window / 3 : 0), 200) << "sound before the first pick-up";
  // Between two pick-ups the chime has died away.
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    if (at[i + 1] > at[i] + 2 * window) {
      EXPECT_LT(Peak(written, at[i] + window + window / 2, at[i + 1] - window / 3), 200) << "after pick-up " << i;
    }
  }

  std::vector<char> silent;
  const std::vector<size_t> quiet = PlayToTheSpeaker(dir / "off.raw", false, kPickUps, silent);
  ASSERT_EQ(quiet.size(), size_t(kPickUps));
  EXPECT_GT(silent.size(), size_t(kBytesPerSecond)) << "the device wrote nothing";
  EXPECT_EQ(Peak(silent, 0, silent.size()), 0) << "sound with the sound switched off";
}

}  // namespace
}  // namespace lv::e2e

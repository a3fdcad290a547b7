/*
 * Drives the audio desk against a service that records requests instead of sounding them. Calls on
 * Audio pass through its volumes, switches and pauses, and what comes out the other side is read
 * back as a list of operations with name, gain, pitch and fade. Because the desk remembers music,
 * clips and pause state itself, the tests also check what it sends again when a switch returns or
 * another service is installed. Nothing here needs a sound device or waits for real time.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/RecordingAudioService.h"

namespace lv {
namespace {

using Op = RecordingAudioService::Operation;

// The order of the members matters: the desk comes from the engine, and the recorder from the
// desk. Tests that install another service read that one's calls from then on, not those of `rec`.
class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  Audio& audio = Audio::Of(engine);
  RecordingAudioService& rec = audio.Install<RecordingAudioService>();
};

// The tutorial: a clip plays at the desk's gain; music loops and cross-fades to the next.
TEST_F(AudioTest, EffectsPlayAtTheMixedGainAndMusicCrossFades) {
  audio.SetMasterVolume(0.5f);
  audio.SetEffectsVolume(0.8f);
  audio.PlaySound("tap", {.volume = 0.5f, .pitch = 1.25f});
  ASSERT_EQ(rec.Sounds().size(), 1u);
  EXPECT_EQ(rec.Sounds()[0].name, "tap");
  // Master 0.5, effects 0.8 and the sound's own 0.5 multiply to 0.2.
  EXPECT_FLOAT_EQ(rec.Sounds()[0].gain, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(rec.Sounds()[0].pitch, 1.25f);

  audio.PlayMusic("menu", 2);
  audio.PlayMusic("menu", 2);  // already playing: nothing new
  audio.PlayMusic("play", 1.5f);
  ASSERT_EQ(rec.Count(Op::PlayMusic), 2);
  EXPECT_EQ(rec.Calls().back().name, "play");
  EXPECT_FLOAT_EQ(rec.Calls().back().fade, 1.5f);
  // Music takes the master's 0.5 but not the effects volume of 0.8.
  EXPECT_FLOAT_EQ(rec.Calls().back().gain, 0.5f);
  EXPECT_EQ(audio.Music(), "play");
}

TEST_F(AudioTest, VariationStaysInItsRangeAndLeavesTheSharedGeneratorAlone) {
  // Variation must not draw from the engine's generator, or playing a sound would change the
  // random sequence everything else gets from it.
  const Random::State shared = engine.GetRandom().GetState();
  // Pitch varies both ways, 2 * (1 ± 0.1) = 1.8 to 2.2, while volume variation only lowers the
  // gain, from 1 down to 0.7 at the least.
  for (int i = 0; i < 200; ++i) audio.PlaySound("pick", {.pitch = 2, .pitchVariation = 0.1f, .volumeVariation = 0.3f});
  float lowest = 10, highest = 0;
  for (const auto& call : rec.Sounds()) {
    lowest = std::min(lowest, call.pitch);
    highest = std::max(highest, call.pitch);
    EXPECT_GE(call.gain, 0.7f - 1e-5f);
    EXPECT_LE(call.gain, 1.0f);
  }
  EXPECT_GE(lowest, 1.8f - 1e-5f);
  EXPECT_LE(highest, 2.2f + 1e-5f);
  // The bounds above would also hold for a constant pitch, so at least half of the 0.4 wide range
  // has to be seen.
  EXPECT_GT(highest - lowest, 0.2f) << "the pitch hardly varied";
  EXPECT_EQ(engine.GetRandom().GetState(), shared);
}

// Each switch on the desk, as a table: what it does to effects and to the music.
TEST_F(AudioTest, SwitchesSilenceTheirGroupAndGiveItBack) {
  struct Case {
    const char* name;
    void (*off)(Audio&);
    void (*on)(Audio&);
    bool silencesEffects;
    bool silencesMusic;
  };
  const Case cases[] = {
      {"mute", [](Audio& a) { a.SetMuted(true); }, [](Audio& a) { a.SetMuted(false); }, true, true},
      {"sound switch", [](Audio& a) { a.SetEffectsEnabled(false); }, [](Audio& a) { a.SetEffectsEnabled(true); }, true, false},
      {"music switch", [](Audio& a) { a.SetMusicEnabled(false); }, [](Audio& a) { a.SetMusicEnabled(true); }, false, true},
      {"master at 0", [](Audio& a) { a.SetMasterVolume(0); }, [](Audio& a) { a.SetMasterVolume(1); }, true, true},
      {"effects at 0", [](Audio& a) { a.SetEffectsVolume(0); }, [](Audio& a) { a.SetEffectsVolume(1); }, true, false},
      {"music at 0", [](Audio& a) { a.SetMusicVolume(0); }, [](Audio& a) { a.SetMusicVolume(1); }, false, true},
  };
  // All cases run on the same desk, so each one has to switch its group back on and stop the music
  // before the next begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.PlayMusic("menu");
    // Forgets the start of "menu", so the counts below cover only the switch and what follows it.
    rec.Clear();
    c.off(audio);
    audio.PlaySound("tap");
    audio.PlayMusic("play");  // remembered, not heard while silenced
    EXPECT_EQ(rec.Plays("tap"), c.silencesEffects ? 0 : 1);
    EXPECT_EQ(rec.Count(Op::StopMusic), c.silencesMusic ? 1 : 0);
    EXPECT_EQ(rec.Count(Op::PlayMusic), c.silencesMusic ? 0 : 1);
    rec.Clear();
    c.on(audio);
    audio.PlaySound("tap");
    EXPECT_EQ(rec.Plays("tap"), 1);
    // The desk itself asks for the music again, using the name requested during the silence,
    // "play", and not the "menu" that was cut off.
    if (c.silencesMusic) {
      ASSERT_EQ(rec.Count(Op::PlayMusic), 1) << "the music did not come back";
      EXPECT_EQ(rec.Calls()[0].name, "play");
    }
    EXPECT_EQ(audio.Music(), "play");
    audio.StopMusic();
  }
}

TEST_F(AudioTest, SilencingEffectsStopsTheOnesSounding) {
  audio.SetEffectsEnabled(false);
  audio.SetMuted(true);
  // Each switch sends its own stop, even the mute that finds the effects already off.
  EXPECT_EQ(rec.Count(Op::StopSounds), 2);
}

TEST_F(AudioTest, TheBackgroundAndTheGamesPauseHoldEverythingUntilBothLetGo) {
  audio.PlayMusic("play");
  engine.NotifyApplicationPause(true);
  audio.SetGamePaused(true);
  audio.PlaySound("tap");
  engine.NotifyApplicationPause(false);  // back, but the game's pause still holds
  audio.PlaySound("tap");
  EXPECT_EQ(rec.Plays("tap"), 0);
  EXPECT_EQ(rec.Count(Op::Pause), 1);
  EXPECT_EQ(rec.Count(Op::Resume), 0);
  audio.SetGamePaused(false);
  // The sounds asked for during the pause were dropped and not queued: the next "tap" brings the
  // count to 1, not 3.
  EXPECT_EQ(rec.Count(Op::Resume), 1);
  EXPECT_FALSE(audio.Paused());
  audio.PlaySound("tap");
  EXPECT_EQ(rec.Plays("tap"), 1);
}

TEST_F(AudioTest, ANewServiceGetsTheLoadedClipsTheMusicAndThePause) {
  const auto file = std::filesystem::temp_directory_path() / ("lv-audio-" + std::to_string(::getpid()) + ".wav");
  // Four bytes will do, since the desk accepts the file without decoding it. The temporary stream
  // closes at the end of the statement, so the content is on disk before Load.
  std::ofstream(file) << "RIFF";
  std::string error;
  ASSERT_TRUE(audio.Load("tap", file, error)) << error;
  audio.PlayMusic("menu");
  audio.SetGamePaused(true);
  auto& next = audio.Install<RecordingAudioService>();
  // Order matters to a new service: it must know the clips before music names one, and be paused
  // before the music starts, or a moment of it could be heard.
  ASSERT_EQ(next.Calls().size(), 3u);
  EXPECT_EQ(next.Calls()[0].operation, Op::Load);
  EXPECT_EQ(next.Calls()[0].name, "tap");
  EXPECT_EQ(next.Calls()[1].operation, Op::Pause);
  EXPECT_EQ(next.Calls()[2].operation, Op::PlayMusic);
  EXPECT_EQ(next.Calls()[2].name, "menu");
  std::filesystem::remove(file);
}

TEST_F(AudioTest, AMissingFileIsNamedAndNothingElseIsLost) {
  std::string error;
  EXPECT_FALSE(audio.Load("thud", "/nonexistent/thud.wav", error));
  EXPECT_NE(error.find("thud.wav"), std::string::npos) << error;
  // The desk turns the missing file down itself, so the service never gets a request to load it.
  EXPECT_EQ(rec.Count(Op::Load), 0);
  audio.PlaySound("thud");  // unknown to the service: its own to ignore
  EXPECT_EQ(rec.Plays("thud"), 1);
}

TEST_F(AudioTest, TheRecordingStampsEachRequestWithItsFrame) {
  auto& stamped = audio.Install<RecordingAudioService>(&engine.GetTime());
  engine.Tick(1.0f / 60);
  engine.Tick(1.0f / 60);
  audio.PlaySound("tap");
  ASSERT_EQ(stamped.Sounds().size(), 1u);
  EXPECT_EQ(stamped.Sounds()[0].frame, engine.GetTime().FrameCount());
}

}  // namespace
}  // namespace lv

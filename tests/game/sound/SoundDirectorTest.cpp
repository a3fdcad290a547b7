// The sound director: each moment of play asks for its sound once, pick-up runs rise in
// pitch, the music follows the level state, count ticks and taps, and the pause.
#include "game/sound/SoundDirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioService.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayMoments.h"
#include "game/sound/GameSounds.h"

namespace lv {
namespace {

using Op = RecordingAudioService::Operation;

// The recording service keeps a log of requested sounds in place of playing them, and the tests
// read that log back. Moments, button clicks and level changes go in; the log and the current
// music are what is checked. Unless a test clears it, the log grows through the whole test.
class SoundDirectorTest : public ::testing::Test {
 protected:
  SoundDirectorTest() {
    SceneObject& managers = engine.CreateObject("Managers");
    level = &managers.AddComponent<LevelManager>();
    level->Initialize();
    SceneObject& canvas = engine.CreateObject("Canvas");
    button = &canvas.CreateChild("Button").AddComponent<UIButton>();
    director = &managers.AddComponent<SoundDirector>();
    // The button already exists under the canvas here, so the director finds it when it is handed
    // the canvas.
    director->ListenToButtons(canvas);
    // After this one frame the menu music has already been asked for: the music test expects it
    // without a further tick.
    engine.Tick(1.0f / 60);
  }

  void Advance(float seconds) { engine.Tick(seconds); }

  // The members below are initialised in declaration order, before the constructor body runs. The
  // engine must come first, because the audio service and the moments are both taken from it.
  Engine engine;
  RecordingAudioService& audio = Audio::Of(engine).Install<RecordingAudioService>();
  PlayMoments& moments = PlayMoments::Of(engine);
  LevelManager* level = nullptr;
  UIButton* button = nullptr;
  SoundDirector* director = nullptr;
};

TEST_F(SoundDirectorTest, EachMomentAsksForItsSoundOnce) {
  struct Case {
    const char* moment;
    std::function<void(PlayMoments&)> raise;
    const std::string& sound;
  };
  const Case cases[] = {
      {"pick-up", [](PlayMoments& m) { m.PickUp(3); }, sounds::kPickUp},
      {"obstacle", [](PlayMoments& m) { m.ObstacleHit(); }, sounds::kObstacleThud},
      {"cut", [](PlayMoments& m) { m.VeilCut(); }, sounds::kVeilCut},
      {"ramp", [](PlayMoments& m) { m.FlyStart(); }, sounds::kRampLaunch},
      {"landing", [](PlayMoments& m) { m.Landing(); }, sounds::kLanding},
      {"fall", [](PlayMoments& m) { m.Fall(); }, sounds::kFall},
      {"finish", [](PlayMoments& m) { m.FinishReached(); }, sounds::kFinishArch},
      {"happy groom", [](PlayMoments& m) { m.GroomReaction(true); }, sounds::kGroomHappy},
      {"sad groom", [](PlayMoments& m) { m.GroomReaction(false); }, sounds::kGroomSad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    // Each case starts from an empty log, so a size of 1 means this moment asked for exactly one
    // sound, whatever came before.
    audio.Clear();
    c.raise(moments);
    // An assertion and not an expectation: it leaves the test before the next line indexes an
    // empty list.
    ASSERT_EQ(audio.Sounds().size(), 1u);
    EXPECT_EQ(audio.Sounds()[0].name, c.sound);
  }
  audio.Clear();
  button->Click();
  EXPECT_EQ(audio.Plays(sounds::kUiTap), 1);
  EXPECT_EQ(audio.Sounds().size(), 1u);
}

TEST_F(SoundDirectorTest, AQuickRunOfPickUpsRisesInPitchAndAPauseStartsItAgain) {
  std::vector<float> pitches;
  // Pick-ups come 0.3 s apart, close enough to count as one run. Entry i of the log is then
  // pick-up i.
  for (int i = 0; i < 15; ++i) {
    moments.PickUp(1);
    Advance(0.3f);
  }
  for (const auto& call : audio.Sounds()) pitches.push_back(call.pitch);
  ASSERT_EQ(pitches.size(), 15u);
  EXPECT_FLOAT_EQ(pitches[0], 1);
  for (int i = 1; i <= director->pickUpMaxSteps; ++i) {
    // Each step of the run is one semitone, a factor of 2^(1/12). Pick-up 7, for instance, is
    // played at 2^(7/12), about 1.498.
    EXPECT_NEAR(pitches[i], std::exp2(i / 12.0f), 1e-4f) << "pick-up " << i;
  }
  // Two steps past the twelfth, an uncapped rise would have reached 2^(14/12), about 2.245.
  EXPECT_NEAR(pitches[14], 2, 1e-4f) << "the rise stops an octave up";

  // The loop already left 0.3 s after the last pick-up, so the silence is longer than the window
  // by more than the 0.1 s added here.
  Advance(director->pickUpRunWindow + 0.1f);
  audio.Clear();
  moments.PickUp(1);
  ASSERT_EQ(audio.Sounds().size(), 1u);
  EXPECT_FLOAT_EQ(audio.Sounds()[0].pitch, 1) << "the run went on after a pause";
}

TEST_F(SoundDirectorTest, TheMusicFollowsTheLevelStateAndJinglesEndALevel) {
  EXPECT_EQ(Audio::Of(engine).Music(), sounds::kMusicMenu);
  level->StartLevel();
  EXPECT_EQ(Audio::Of(engine).Music(), sounds::kMusicPlay);
  level->WinLevel();
  EXPECT_EQ(audio.Plays(sounds::kWinJingle), 1);
  EXPECT_EQ(Audio::Of(engine).Music(), "") << "the jingle plays alone";
  level->CompleteLevel();
  EXPECT_EQ(Audio::Of(engine).Music(), sounds::kMusicMenu);
  level->StartLevel();
  level->LoseLevel();
  EXPECT_EQ(audio.Plays(sounds::kLoseJingle), 1);
  // The log was not cleared between the two levels, so a count still at 1 is the earlier win, and
  // losing added none.
  EXPECT_EQ(audio.Plays(sounds::kWinJingle), 1);
  std::vector<std::string> music;
  // The full sequence of requests also shows that no track is asked for twice in a row: menu at
  // start, play, menu after completion, play again.
  for (const auto& call : audio.Calls())
    if (call.operation == Op::PlayMusic) music.push_back(call.name);
  EXPECT_EQ(music, (std::vector<std::string>{sounds::kMusicMenu, sounds::kMusicPlay, sounds::kMusicMenu, sounds::kMusicPlay}));
}

TEST_F(SoundDirectorTest, CountsTickOnTheResultScreenNotInPlayAndNotFasterThanTheInterval) {
  level->StartLevel();
  // The level is in play here, where the score counts along with pick-ups, so the step must stay
  // silent.
  moments.CountStep(10);
  EXPECT_EQ(audio.Plays(sounds::kScoreTick), 0) << "the score keeping up with pick-ups ticked";
  level->WinLevel();
  for (int i = 0; i < 30; ++i) {
    moments.CountStep(i);
    Advance(0.02f);
  }
  // 0.6 s of counting at one tick per 0.06 s at most.
  EXPECT_GE(audio.Plays(sounds::kScoreTick), 7);
  // Steps fall at 0, 0.02 and so on up to 0.58 s. A tick every third step makes 10; if rounding
  // stretches the gap to four steps it makes 8. The bounds leave one to spare on either side.
  EXPECT_LE(audio.Plays(sounds::kScoreTick), 11);
}

TEST_F(SoundDirectorTest, APausedLevelHoldsTheSoundAndDropsNewEffects) {
  level->StartLevel();
  level->PauseLevel();
  EXPECT_EQ(audio.Count(Op::Pause), 1);
  moments.PickUp(1);
  EXPECT_EQ(audio.Plays(sounds::kPickUp), 0);
  EXPECT_EQ(Audio::Of(engine).Music(), sounds::kMusicPlay) << "the pause changed the music";
  level->ResumeLevel();
  EXPECT_EQ(audio.Count(Op::Resume), 1);
  moments.PickUp(1);
  // The count covers the whole test, so 1 and not 2 shows that the pick-up raised during the pause
  // was dropped, not kept for later.
  EXPECT_EQ(audio.Plays(sounds::kPickUp), 1);
}

TEST_F(SoundDirectorTest, ADisabledDirectorIsSilent) {
  director->SetEnabled(false);
  moments.PickUp(1);
  button->Click();
  level->StartLevel();
  // The fixture's first frame asked for the menu music and the log was not cleared, so Sounds()
  // must leave music out: this checks effects only.
  EXPECT_TRUE(audio.Sounds().empty());
}

TEST(GameSoundsTest, EveryShippedSoundLoadsAndTheFolderStaysSmall) {
  Engine engine;
  auto& audio = Audio::Of(engine).Install<RecordingAudioService>();
  const std::filesystem::path folder = std::filesystem::path(LV_SOURCE_DIR) / "assets" / "sounds";
  EXPECT_EQ(LoadGameSounds(Audio::Of(engine), folder), static_cast<int>(sounds::All().size()));
  EXPECT_EQ(audio.Count(Op::Load), static_cast<int>(sounds::All().size()));
  uintmax_t bytes = 0;
  // Whatever lies in the folder counts towards the limit, whether or not it is in the list of
  // sounds.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
  // The game, its content and its assets fit in 5 MB; the sounds take well under one.
  EXPECT_LT(bytes, 768u * 1024) << bytes << " bytes of sound";
}

// The shipped sounds are what the generator makes: anyone who edits a recipe and runs it
// gets exactly these files back.
TEST(GameSoundsTest, TheGeneratorRemakesTheShippedSoundsByteForByte) {
  namespace fs = std::filesystem;
  // The generator needs an interpreter on the path. Without one the test is skipped, not failed.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the generator";
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path out = fs::temp_directory_path() / ("lv-sounds-" + std::to_string(::getpid()));
  const std::string command = "python3 '" LV_SOURCE_DIR "/scripts/make-sounds.py' --out '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const fs::path shipped = fs::path(LV_SOURCE_DIR) / "assets" / "sounds";
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const std::string& name : sounds::All()) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files; the
    // message names the sound instead.
    EXPECT_TRUE(bytes(out / (name + ".wav")) == bytes(shipped / (name + ".wav"))) << name << ".wav differs from its recipe";
  }
  fs::remove_all(out);
}

TEST(GameSoundsTest, AMissingFolderLeavesTheGameSilentNotBroken) {
  Engine engine;
  Audio::Of(engine).Install<RecordingAudioService>();
  EXPECT_EQ(LoadGameSounds(Audio::Of(engine), "/nonexistent/sounds"), 0);
}

}  // namespace
}  // namespace lv

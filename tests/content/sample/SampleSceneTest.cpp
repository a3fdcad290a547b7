/*
 * Plays the sample level from the first touch to the win, checks how its settings file is read and
 * refused, and starts it through the two entry points the program offers. The first test uses the
 * shared fixture with settings made in code; the others read real files, either the shipped
 * content or a temporary directory. LoadSampleSettings reports a failure through its error string,
 * while StartGame and StartSampleScene return an error that is empty on success, hence the
 * ASSERT_FALSE around successful starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/game/GameContent.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/CameraManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/UIStateController.h"
#include "tests/content/sample/SampleFixture.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(LV_SOURCE_DIR) / "content";

using SampleSceneTest = SampleFixture;

TEST_F(SampleSceneTest, AHeldFingerDrivesTheCubeThroughEveryPlaneToAWin) {
  const Camera* camera = CameraManager::Instance()->ActiveCamera.Get();
  ASSERT_NE(camera, nullptr);
  // Taken before the cube moves, so that the same offset after the win proves the camera kept up.
  const Vec3 cameraBehind = camera->Owner().Position() - sample.cube->Position();
  Press();
  // The cube meets the finish plane near z = 9, after about 4.5 s, and the win follows a 2 s
  // countdown, so about 6.5 s of the 10 are used.
  ASSERT_TRUE(RunUntil([&] { return level->LevelState() == LevelStateType::Won; }, 10));
  Release();
  Frames(1);
  // The camera rides on the camera target, which shadows the cube.
  EXPECT_NEAR(glm::distance(camera->Owner().Position() - sample.cube->Position(), cameraBehind), 0, 0.05f);
  // The cube passes each plane once, so the score is the plain sum of what the planes give.
  int expected = 0;
  for (const ShakyPlaneBehaviour* plane : sample.planes) expected += plane->scoreToAdd;
  EXPECT_EQ(score->Score(), expected);
  EXPECT_EQ(score->BestScore(), expected);
  EXPECT_TRUE(sample.panel->Owner().ActiveSelf());
  // The finish plane stands a unit before the finish; the cube went on for the countdown.
  EXPECT_GT(CubeZ(), 10);
  // The cube is past the finish by now, yet progress stays at 1 instead of growing with the
  // distance.
  EXPECT_FLOAT_EQ(level->Progress(), 1);
  Frames(60);  // the result screen fades in
  const UIStateController* ui = UIStateController::Instance();
  ASSERT_TRUE(ui->levelStatusText);
  EXPECT_EQ(ui->levelStatusText->text, "COMPLETE!");
  EXPECT_TRUE(ui->levelStatusText->Owner().ActiveInHierarchy());
}

class SampleSettingsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's directory. The
  // subdirectory has to exist beforehand because an output stream creates the file but not its
  // parents.
  SampleSettingsTest() : dir(fs::temp_directory_path() / ("lv_sample_" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "sample");
  }
  ~SampleSettingsTest() override { fs::remove_all(dir); }
  fs::path Write(const std::string& text) {
    const fs::path file = dir / kSampleSettingsFile;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads the file.
    std::ofstream(file) << text;
    return file;
  }
  fs::path dir;
};

TEST_F(SampleSettingsTest, TheAuthoredRecordMovesTheCubeAlongZAtTwoUnitsASecond) {
  std::string error;
  auto settings = LoadSampleSettings(kContent / kSampleSettingsFile, error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->Speed, Vec3(0, 0, 2));
  EXPECT_EQ(settings->name, "sample_settings");
}

TEST_F(SampleSettingsTest, BadRecordsAreRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // In order: JSON cut short, a root that is not an object, a missing field, a field of the wrong
  // type and a vector with two numbers instead of three.
  const Case cases[] = {
      {"{\"Speed\": [0, 0", "sample_settings.json"},
      {"[0, 0, 2]", "expected an object"},
      {"{}", "Speed"},
      {"{\"Speed\": \"fast\"}", "Speed"},
      {"{\"Speed\": [0, 2]}", "Speed"},
  };
  for (const Case& c : cases) {
    const fs::path file = Write(c.text);
    std::string error;
    EXPECT_FALSE(LoadSampleSettings(file, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find("sample_settings.json"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadSampleSettings(dir / "missing.json", error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(SampleSettingsTest, AnUnusableRecordLeavesTheEngineUntouched) {
  Write("{\"Speed\": null}");
  Engine engine;
  engine.Prefs().SetInt("Level", 4);
  const auto error = StartSampleScene(engine, dir, false);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("Speed"), std::string::npos) << *error;
  // The refusal has to come before any scene is registered or preference changed. The fallback of
  // 1 differs from the stored 4, so a lost value would show as well.
  EXPECT_EQ(engine.Scenes().RegisteredCount(), 0);
  EXPECT_EQ(engine.Prefs().GetInt("Level", 1), 4);
}

TEST(SampleStartTest, TheSampleSceneOptionStartsTheCubeLevelInsteadOfTheGame) {
  Engine engine;
  GameOptions options;
  options.contentDir = kContent;
  options.scene = "sample";
  ASSERT_FALSE(StartGame(engine, options));
  EXPECT_TRUE(engine.Scenes().GetSceneByName(kSampleSceneName));
  EXPECT_EQ(engine.Scenes().BuildIndexOf(kSampleSceneName), 0);
  EXPECT_FALSE(engine.Scenes().IsRegistered("Main"));
  EXPECT_TRUE(engine.FindObjectOfType<CubeBumpLevelBehaviour>());
}

TEST(SampleStartTest, TheSampleLevelNeverWritesTheGamesSavedScores) {
  const fs::path file = fs::temp_directory_path() / ("lv_sample_prefs_" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  {
    // The inner scope destroys the engine before the preference file is opened again below, so the
    // check reads what was really left on disk.
    Engine engine;
    engine.SetPrefs(std::make_unique<PreferenceStore>(file.string()));
    engine.Prefs().SetInt(ScoreManager::kBestScoreKey, 5);
    ASSERT_FALSE(StartSampleScene(engine, kContent, true));
    // At most 720 frames, 12 s of game time: a level that never ends fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 60 * 12 && !engine.IsQuitting(); ++i) engine.Tick(1.0f / 60);
    ASSERT_TRUE(engine.IsQuitting());
    // The run beats the stored 5 in memory; if that best score were saved, the reopened file would
    // hold it instead of 5.
    EXPECT_GT(ScoreManager::Instance()->BestScore(), 5);
  }
  PreferenceStore reopened(file.string());
  EXPECT_EQ(reopened.GetInt(ScoreManager::kBestScoreKey, 0), 5);
  fs::remove(file);
}

TEST(SampleStartTest, TheAutopilotHoldsTheScreenUntilTheWinThenQuits) {
  Engine engine;
  // Created before the start so that it hears messages from the whole run.
  LogCapture log;
  ASSERT_FALSE(StartSampleScene(engine, kContent, true));
  int frames = 0;
  for (; frames < 60 * 12 && !engine.IsQuitting(); ++frames) engine.Tick(1.0f / 60);
  ASSERT_TRUE(engine.IsQuitting());
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::Won);
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Sample level won, score 80"));
  // It stops holding at the result: the cube stands still while the game quits.
  EXPECT_EQ(Input::Of(engine).TouchCount(), 0);
}

}  // namespace
}  // namespace lv

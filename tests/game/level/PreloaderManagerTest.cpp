// PreloaderManager: loads the main scene, hands it the first initialisation exactly once,
// stays for its minimum time and animates its dots.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/level/LevelManager.h"
#include "game/level/PreloaderManager.h"

namespace lv {
namespace {

// Plays the start of the game on two registered scenes: the preloader at build index 0 and the
// main scene at index 1. Loading the preloader and ticking the engine makes it load the main
// scene, trigger the level manager's initialisation and then unload itself. The scene builders
// fill in the pointers and count the initialisations, so manager is null until the main scene has
// been built, and preloader may be used only while its scene is loaded.
class PreloaderManagerTest : public ::testing::Test {
 protected:
  PreloaderManagerTest() {
    Log::SetConsoleEnabled(false);
    engine.Scenes().Register("Preloader", 0, [this](Scene& s) {
      SceneObject& o = s.CreateObject("Preloader");
      preloader = &o.AddComponent<PreloaderManager>();
      preloader->dotsText = &o.AddComponent<TextLabel>("Loading");
    });
    engine.Scenes().Register("Main", 1, [this](Scene& s) {
      manager = &s.CreateObject("LevelManager").AddComponent<LevelManager>();
      // Subscribed inside the builder, so the handler is there before the first initialisation can
      // happen.
      subscriptions.push_back(manager->OnLevelInit.Subscribe(this, [this] {
        ++inits;
        initTimes.push_back(engine.GetTime().RealTime());
      }));
    });
  }
  ~PreloaderManagerTest() override { Log::SetConsoleEnabled(true); }

  Engine engine;
  PreloaderManager* preloader = nullptr;
  LevelManager* manager = nullptr;
  int inits = 0;
  std::vector<double> initTimes;
  // Declared after engine and so destroyed before it, while the events it is subscribed to still
  // exist.
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(PreloaderManagerTest, InitialisesTheMainSceneOnceAndStaysForTheMinimumTime) {
  engine.Scenes().LoadScene("Preloader");
  double unloadedAt = -1;
  double loadStart = -1;
  // At most 60 frames of 0.05 s, or 3 s, so a preloader that never leaves fails the check below
  // and does not hang the test.
  for (int i = 0; i < 60 && unloadedAt < 0; ++i) {
    engine.Tick(0.05f);
    if (loadStart < 0) loadStart = engine.GetTime().RealTime();  // the load starts on the first frame
    if (!engine.Scenes().GetSceneByBuildIndex(0)) unloadedAt = engine.GetTime().RealTime();
  }
  ASSERT_GT(unloadedAt, 0) << "the preloader scene is unloaded in the end";
  // The small margin allows for rounding in the summed 0.05 s steps.
  EXPECT_GE(unloadedAt - loadStart, 0.5 - 1e-6) << "even though the main scene loaded in one frame";
  // Ten more frames give the level manager the chance to initialise a second time, which would
  // show in the count.
  for (int i = 0; i < 10; ++i) engine.Tick(0.05f);
  EXPECT_EQ(inits, 1) << "the level manager leaves its own initialisation to the preloader";
  ASSERT_NE(engine.Scenes().GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveScene(), engine.Scenes().GetSceneByBuildIndex(1));
  EXPECT_EQ(manager->LevelState(), LevelStateType::NotPlaying);
  EXPECT_TRUE(LevelManager::PauseInitialisationDueToPreloading);
}

TEST_F(PreloaderManagerTest, DotsCycleOneStepPerInterval) {
  engine.Scenes().LoadScene("Preloader");
  // The scene is built inside LoadScene, so the pointer is already set. The five frames take 1.25
  // s, far below 100.
  preloader->minPreloadingTime = 100;  // keep the dots running
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    engine.Tick(0.25f);  // one frame longer than the 0.2 s interval: one step per frame
    shown.push_back(preloader->dotsText->text);
  }
  // The cycle has four steps, the last of them empty, so the fifth frame is back at one dot.
  EXPECT_EQ(shown, (std::vector<std::string>{".", "..", "...", "", "."}));
  // The caller owns the timer and passes it by reference. The tick sets the frame time that the
  // direct call adds: 0.1 + 0.05 = 0.15, still under 0.2, so no dot is added.
  float timer = 0.1f;
  engine.Tick(0.05f);
  preloader->UpdateLoadingAnimation(timer);
  EXPECT_FLOAT_EQ(timer, 0.15f) << "below the interval the timer only grows";
}

TEST_F(PreloaderManagerTest, MissingMainSceneIsReportedAndNothingInitialises) {
  // A separate engine, because the fixture's own has a main scene registered at index 1.
  Engine other;
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  other.Scenes().Register("Preloader", 0, [](Scene& s) { s.CreateObject("Preloader").AddComponent<PreloaderManager>(); });
  other.Scenes().LoadScene("Preloader");
  // 20 frames of 0.05 s make 1 s, well past the 0.5 s minimum, so the preloader is not still there
  // just for want of time.
  for (int i = 0; i < 20; ++i) other.Tick(0.05f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "main scene"));
  EXPECT_NE(other.Scenes().GetSceneByBuildIndex(0), nullptr) << "the preloader stays rather than leave nothing";
}

}  // namespace
}  // namespace lv

// Interstitial adverts between levels: requested at the start, shown at completion only
// when enabled, on every N-th completion, and never twice within the minimum interval.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/services/AdvertService.h"
#include "game/services/InterstitialAdsManager.h"

namespace lv {
namespace {

// Plays simulated levels and counts the interstitials that the placeholder advert network shows
// for them. The fixture puts a LevelManager and an InterstitialAdsManager on one object and runs a
// first frame before a test changes any setting. Tests then adjust the public settings, complete
// levels through PlayLevel, and read the network's counters or the log.
class InterstitialAdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& managers = engine.CreateObject("Managers");
    manager = &managers.AddComponent<LevelManager>();
    ads = &managers.AddComponent<InterstitialAdsManager>();
    ads->androidSettings = PlatformSettings{1, "unit-android"};
    engine.Tick(0.1f);
  }
  // The cast to a reference throws if some other service is installed, so a test stops there
  // rather than reading the wrong counters.
  PlaceholderAdvertService& Network() {
    return dynamic_cast<PlaceholderAdvertService&>(engine.Service<Adverts>().Service());
  }
  // Plays one level to completion, taking `seconds` of real time.
  void PlayLevel(float seconds) {
    manager->StartLevel();
    // One-second frames; a fraction in `seconds` is cut off by the cast.
    for (int i = 0; i < static_cast<int>(seconds); ++i) engine.Tick(1);
    manager->WinLevel();
    manager->CompleteLevel();
  }
  Engine engine;
  LevelManager* manager = nullptr;
  InterstitialAdsManager* ads = nullptr;
};

TEST_F(InterstitialAdsManagerTest, CompletingALevelShowsNothingUnlessEnabled) {
  // Capture starts after the frame in SetUp, so the request it must contain was made while the
  // level was being played.
  LogCapture log;
  PlayLevel(40);
  EXPECT_TRUE(log.Contains(LogLevel::Message, "interstitial requested (unit-android)"));
  EXPECT_FALSE(log.Contains(LogLevel::Message, "interstitial shown"));
  EXPECT_EQ(Network().Shown(), 0);
  EXPECT_EQ(ads->showedAdsCount, 0);
  EXPECT_EQ(ads->GetAdUnitID(), "unit-android");
}

TEST_F(InterstitialAdsManagerTest, EveryNthCompletionShowsOne) {
  ads->showAdsOnLevelComplete = true;
  ads->androidSettings.interstitialFrequency = 2;
  LogCapture log;
  // Four completions at a frequency of 2 give 4 / 2 = 2 adverts. An advert loaded for a completion
  // that shows nothing is kept for the next one, hence two requests and not four.
  for (int i = 0; i < 4; ++i) PlayLevel(40);
  EXPECT_EQ(Network().Shown(), 2);
  EXPECT_EQ(ads->showedAdsCount, 2);
  EXPECT_EQ(Network().Requests(), 2) << "a ready advert is not asked for again";
  EXPECT_TRUE(log.Contains(LogLevel::Message, "interstitial shown"));
}

TEST_F(InterstitialAdsManagerTest, MinimumIntervalCapsQuickSuccessions) {
  ads->showAdsOnLevelComplete = true;
  ads->minimumIntervalSeconds = 30;
  // After the advert at 10 s, the completions at 20 and 30 s come too soon. The one at 40 s is
  // exactly 30 s later and counts as far enough; those at 50 and 60 s are again too early.
  for (int i = 0; i < 6; ++i) PlayLevel(10);  // a completion every ten seconds
  EXPECT_EQ(Network().Shown(), 2) << "at 10 s and at 40 s";
}

TEST_F(InterstitialAdsManagerTest, ZeroFrequencyNeverShowsAndDisablingUnsubscribes) {
  ads->showAdsOnLevelComplete = true;
  // Zero has to mean never, even with adverts enabled, and must not be taken for every completion.
  ads->androidSettings.interstitialFrequency = 0;
  PlayLevel(40);
  EXPECT_EQ(Network().Shown(), 0);
  // With the frequency back at 1 this completion would qualify, so only the disabling can keep the
  // count at zero.
  ads->androidSettings.interstitialFrequency = 1;
  ads->SetEnabled(false);
  PlayLevel(40);
  EXPECT_EQ(Network().Shown(), 0);
  EXPECT_EQ(manager->OnLevelComplete.Count(), 0);
}

}  // namespace
}  // namespace lv

// Score and best score: the best follows the score upwards only and persists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

// Checks how the score drives the best score, the stored value and the two change events. Creation
// reads the stored best and installs the manager's own score handler, so it matters whether a
// listener subscribes before or after it. MakeInactive holds creation back until SetActive(true),
// while adding the manager to an active object runs it at once. Handlers append to calls, which
// therefore records the order of events as well as their number.
class ScoreManagerTest : public ::testing::Test {
 protected:
  // The manager is added to an inactive object so that listeners can subscribe before
  // its creation step runs, as scene components do when they load together.
  ScoreManager& MakeInactive() {
    SceneObject& o = engine.CreateObject("Score");
    o.SetActive(false);
    return o.AddComponent<ScoreManager>();
  }
  Engine engine;
  std::vector<std::string> calls;
};

TEST_F(ScoreManagerTest, StoredBestScoreIsTakenAtStartUpWithOneEvent) {
  engine.Prefs().SetInt("BestScore", 12);
  ScoreManager& score = MakeInactive();
  // The Subscription is kept in a named variable because the handler lasts only as long as it
  // does.
  const Subscription bestScoreChangeListener = score.OnBestScoreChange.Subscribe(this, [&] { calls.push_back("best"); });
  // Creation runs here: it reads 12 from the store and raises the event once, with the listener
  // already in place.
  score.Owner().SetActive(true);
  EXPECT_EQ(score.BestScore(), 12);
  EXPECT_EQ(calls, (std::vector<std::string>{"best"}));
  EXPECT_EQ(engine.Prefs().GetInt("BestScore"), 12);
}

TEST_F(ScoreManagerTest, NoStoredBestScoreRaisesNothingAtStartUp) {
  ScoreManager& score = MakeInactive();
  const Subscription bestScoreChangeListener = score.OnBestScoreChange.Subscribe(this, [&] { calls.push_back("best"); });
  score.Owner().SetActive(true);
  EXPECT_EQ(score.BestScore(), 0);
  EXPECT_TRUE(calls.empty());
  // A missing key counts as 0, and creation does not write that 0 back.
  EXPECT_FALSE(engine.Prefs().HasKey("BestScore"));
}

TEST_F(ScoreManagerTest, CreationDropsEarlierScoreListeners) {
  ScoreManager& score = MakeInactive();
  // Subscribed before creation, which empties the score event and then adds its own check, so this
  // handler is lost. Listeners of the best-score event are kept, as the first test shows.
  const Subscription scoreChangeListener = score.OnScoreChange.Subscribe(this, [&] { calls.push_back("early"); });
  score.Owner().SetActive(true);
  score.SetScore(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(score.BestScore(), 1) << "the best-score check stays";
}

TEST_F(ScoreManagerTest, APickUpPastTheBestRaisesTheBestFirst) {
  engine.Prefs().SetInt("BestScore", 12);
  // The object is active, so creation is over when this returns and the listeners added below
  // stay.
  ScoreManager& score = engine.CreateObject("Score").AddComponent<ScoreManager>();
  // 10 is below the stored 12, so the best does not move yet.
  score.SetScore(10);
  int bestSeenByScoreListener = 0;
  const Subscription scoreChangeListener = score.OnScoreChange.Subscribe(this, [&] {
    calls.push_back("score");
    bestSeenByScoreListener = score.BestScore();
  });
  const Subscription bestScoreChangeListener = score.OnBestScoreChange.Subscribe(this, [&] { calls.push_back("best"); });
  score.SetScore(score.Score() + 5);
  EXPECT_EQ(score.Score(), 15);
  EXPECT_EQ(score.BestScore(), 15);
  EXPECT_EQ(engine.Prefs().GetInt("BestScore"), 15);
  EXPECT_EQ(bestSeenByScoreListener, 15) << "the internal check is the first score handler";
  // The score listener subscribed first, yet "best" comes first: the manager's own check runs
  // ahead of it and raises the best-score event from within the score event.
  EXPECT_EQ(calls, (std::vector<std::string>{"best", "score"}));
}

TEST_F(ScoreManagerTest, ScoreBackToZeroLeavesTheBestAndLowerBestsAreIgnored) {
  ScoreManager& score = engine.CreateObject("Score").AddComponent<ScoreManager>();
  // Done before the listeners are added, so calls holds only what follows.
  score.SetScore(20);
  const Subscription scoreChangeListener = score.OnScoreChange.Subscribe(this, [&] { calls.push_back("score"); });
  const Subscription bestScoreChangeListener = score.OnBestScoreChange.Subscribe(this, [&] { calls.push_back("best"); });
  score.SetScore(0);
  score.SetBestScore(5);
  // Equal to the current best, which is not enough: the value must be higher for the event to be
  // raised.
  score.SetBestScore(20);
  EXPECT_EQ(score.BestScore(), 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"score"}));
}

}  // namespace
}  // namespace lv

/*
 * Runs whole game sessions and checks the campaign from outside: through the analytics file, the
 * stored preferences and a callback on every frame. Play lets the autopilot finish a number of
 * levels and returns the start and finish events, while the hole and pause tests drive a session
 * themselves and end it by returning false from the callback. Progress lives in the preference
 * file of the temporary directory, so sessions that share a directory continue one campaign, and a
 * test picks its first level by writing "Level" there before the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/ScoreManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

// The level events of the analytics file; the per-level tallies go to `tallies` when given.
std::vector<nlohmann::json> Events(const fs::path& analytics, std::vector<nlohmann::json>* tallies = nullptr) {
  std::vector<nlohmann::json> events;
  for (const std::string& line : ReadLines(analytics)) {
    nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] != "level_tally") {
      events.push_back(std::move(event));
    } else if (tallies) {
      // Tallies are kept apart so that the events stay in strict start and finish pairs, which the
      // tests index by position.
      tallies->push_back(std::move(event));
    }
  }
  return events;
}

// Plays `levels` levels with the autopilot and returns the analytics events.
std::vector<nlohmann::json> Play(const TempDir& dir, int levels, std::vector<int>* bestScores = nullptr,
                                 std::vector<nlohmann::json>* tallies = nullptr) {
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.analyticsPath = dir / "analytics.jsonl";
  session.options.levels = levels;
  // An earlier run in the same directory may have left its events here; only those of this run are
  // to be returned.
  fs::remove(*session.options.analyticsPath);
  size_t mostLevels = 0;
  session.onFrame = [bestScores, &mostLevels](Engine& engine) {
    // The callback also runs on frames when no score manager exists, and those add no sample.
    if (bestScores)
      if (ScoreManager* score = ScoreManager::Instance()) bestScores->push_back(score->BestScore());
    mostLevels = std::max(mostLevels, engine.FindObjectsOfType<LevelBehaviour>().size());
    return true;
  };
  SessionResult result = session.Run();
  // Exactly 1: a 2 would mean an old level was still standing beside the next, a 0 that no level
  // was ever built.
  EXPECT_EQ(mostLevels, 1u) << "more than one level stood at a time";
  EXPECT_EQ(result.startError, "");
  EXPECT_TRUE(result.quit) << "the run did not complete " << levels << " levels in " << result.frames << " frames";
  return Events(*session.options.analyticsPath, tallies);
}

TEST(CampaignTest, AutopilotWinsTheFirstLevelsInOrderAndTheNextLaunchGoesOn) {
  TempDir dir;
  std::vector<int> best;
  const auto events = Play(dir, 3, &best);
  // Three levels with two events each; level 2, for example, has its start at index 2 and its
  // finish at index 3.
  ASSERT_EQ(events.size(), 6u);
  for (int level = 1; level <= 3; ++level) {
    const auto& start = events[2 * (level - 1)];
    const auto& finish = events[2 * (level - 1) + 1];
    EXPECT_EQ(start["event"], "level_start");
    EXPECT_EQ(start["level"], level);
    EXPECT_EQ(finish["event"], "level_finish");
    EXPECT_EQ(finish["level"], level);
    EXPECT_EQ(finish["result"], "win");
  }
  EXPECT_TRUE(std::is_sorted(best.begin(), best.end())) << "the best score went down";
  EXPECT_GT(best.back(), 0);

  // The same directory, so the stored progress carries over and this one-level run begins at level
  // 4.
  const auto next = Play(dir, 1);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front()["level"], 4);
}

TEST(CampaignTest, SteeringIntoAHoleLosesAndTheSameLevelComesBackWithNoScore) {
  TempDir dir;
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.levels = 1;
  session.onStart = [](Engine&) {};
  // The score starts at -1 so that a run that never gets back to the level is not mistaken for a
  // score of 0.
  int lostLevel = 0, lostScore = -1;
  bool lost = false;
  session.onFrame = [&](Engine& engine) {
    // Set again on every frame, so the goal also holds for a pilot that appears only after the
    // session has started.
    if (auto* pilot = engine.FindObjectOfType<Autopilot>()) pilot->policy.goal = AutopilotPolicy::Goal::SeekHoles;
    LevelManager* level = LevelManager::Instance();
    if (!level) return true;
    if (level->LevelState() == LevelStateType::Lost) {
      lost = true;
      lostLevel = level->Level();
    }
    // Not playing after a loss means that the level has been set up again; only then are its
    // number and the cleared score read.
    if (lost && level->LevelState() == LevelStateType::NotPlaying) {
      lostScore = ScoreManager::Instance()->Score();
      EXPECT_EQ(level->Level(), lostLevel);
      return false;
    }
    return true;
  };
  // The first levels have no hole: start at level 5, the first that has one.
  {
    // The inner scope closes this store before the session opens the same file.
    PreferenceStore prefs(session.prefsPath.string());
    prefs.SetInt("Level", 5);
  }
  session.Run();
  EXPECT_TRUE(lost);
  EXPECT_EQ(lostLevel, 5);
  EXPECT_EQ(lostScore, 0);
}

TEST(CampaignTest, PastTheListTheGameGoesOnWithGeneratedLevels) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt("Level", 11);
  }
  std::vector<nlohmann::json> tallies;
  // The autopilot must win both levels, so that four events and two tallies come back.
  const auto events = Play(dir, 2, nullptr, &tallies);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["level"], 11);
  EXPECT_EQ(events[1]["result"], "win");
  EXPECT_EQ(events[2]["level"], 12);
  EXPECT_EQ(events[3]["result"], "win");
  // Each finished level also says what happened in it.
  ASSERT_EQ(tallies.size(), 2u);
  for (const auto& tally : tallies) {
    EXPECT_EQ(tally["result"], "win");
    EXPECT_EQ(tally["groom"], "happy");
    EXPECT_GT(tally["pickupsAvailable"].get<int>(), 0);
    EXPECT_LE(tally["pickups"].get<int>(), tally["pickupsAvailable"].get<int>());
    EXPECT_GT(tally["score"].get<int>(), 0);
    // Added together because a level may have only obstacles or only holes; it must not be empty
    // of both.
    EXPECT_GT(tally["obstacles"].get<int>() + tally["holes"].get<int>(), 0);
  }
}

TEST(CampaignTest, GoingToTheBackgroundPausesTheLevelAndComingBackResumesIt) {
  TempDir dir;
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  std::vector<LevelStateType> seen;
  int playingFrames = 0;
  session.onFrame = [&](Engine& engine) {
    LevelManager* level = LevelManager::Instance();
    // The order matters: the counter goes up only on frames in which the level is playing, so the
    // pause comes on the 30th of those and not during loading or the start screen.
    if (!level || level->LevelState() != LevelStateType::Playing || ++playingFrames < 30) return true;
    engine.NotifyApplicationPause(true);
    // Read before another frame runs, so the level has to change state within the notification
    // itself.
    seen.push_back(level->LevelState());
    engine.NotifyApplicationPause(false);
    seen.push_back(level->LevelState());
    return false;
  };
  session.Run();
  // If the level never reached 30 playing frames the list is empty and this fails too.
  EXPECT_EQ(seen, (std::vector<LevelStateType>{LevelStateType::Paused, LevelStateType::Playing}));
}

}  // namespace
}  // namespace lv::e2e

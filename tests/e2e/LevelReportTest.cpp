// The level report's checks on the first thirty levels, as the normal test run can afford
// them: each level played from its start by the autopilot must be won with a happy groom.
// A level that fails is a content fault (scripts/level-report.sh shows the whole table).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

struct Outcome {
  std::string result = "never finished";
  std::string groom;
  int veil = -1;
};

Outcome PlayFromItsStart(int level) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt("Level", level);
  }
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.analyticsPath = dir / "analytics.jsonl";
  session.options.levels = 1;
  session.Run();
  Outcome outcome;
  for (const std::string& line : ReadLines(*session.options.analyticsPath)) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] != "level_tally" || event["level"] != level) continue;
    outcome.result = event["result"];
    outcome.groom = event["groom"];
    outcome.veil = event["veil"];
    break;
  }
  return outcome;
}

// Under the address sanitizer a level plays some fifteen times slower: that run looks for
// memory faults on a sample (both forks, authored and generated levels), the default run
// plays all thirty.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelStep = 7;
#else
constexpr int kLevelStep = 1;
#endif

TEST(LevelReportTest, EachOfTheFirstThirtyLevelsIsWonWithAHappyGroom) {
  for (int level = 1; level <= 30; level += kLevelStep) {
    const Outcome outcome = PlayFromItsStart(level);
    EXPECT_EQ(outcome.result, "win") << "level " << level;
    EXPECT_EQ(outcome.groom, "happy") << "level " << level << ", veil " << outcome.veil;
  }
}

// Past thirty the generated levels keep rising to their cap at sixty; a sample of them keeps
// a change to the autopilot or the pieces from losing the hard ones unnoticed.
TEST(LevelReportTest, TheHarderGeneratedLevelsUpToTheCapAreWonWithAHappyGroom) {
  for (int level = 34; level <= 60; level += 6 * kLevelStep) {
    const Outcome outcome = PlayFromItsStart(level);
    EXPECT_EQ(outcome.result, "win") << "level " << level;
    EXPECT_EQ(outcome.groom, "happy") << "level " << level << ", veil " << outcome.veil;
  }
}

}  // namespace
}  // namespace lv::e2e

// A level whose road forks is won on either branch by steering alone: the autopilot holds
// to one side before the fork, the junction sends the bride down the branch on that side,
// and she reaches the groom on it.
#include <gtest/gtest.h>

#include <set>

#include "engine/spline/PathFollower.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/PlayerTargetBehaviour.h"
#include "game/level/LevelManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

constexpr int kForkLevel = 4;

struct ForkRun {
  std::set<std::string> roads;  ///< the road pieces she ran on
  bool won = false;
};

ForkRun PlayTheFork(Autopilot::Branch branch) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt("Level", kForkLevel);
  }
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.levels = 1;
  ForkRun run;
  session.onFrame = [&](Engine& engine) {
    if (auto* pilot = engine.FindObjectOfType<Autopilot>()) pilot->branch = branch;
    LevelManager* level = LevelManager::Instance();
    if (!level) return true;
    if (level->LevelState() == LevelStateType::Won) run.won = true;
    if (level->LevelState() != LevelStateType::Playing) return true;
    if (auto* steering = engine.FindObjectOfType<PlayerTargetBehaviour>())
      if (Spline* road = steering->SplineController()->GetSpline()) run.roads.insert(road->Owner().Name());
    return true;
  };
  session.Run();
  return run;
}

TEST(ForkTest, EachBranchIsTakenBySteeringToItsSideAndTheLevelIsWonOnIt) {
  struct Case {
    Autopilot::Branch side;
    const char* taken;
    const char* other;
  };
  for (const Case& c : {Case{Autopilot::Branch::Left, "Left branch", "Right branch"},
                        Case{Autopilot::Branch::Right, "Right branch", "Left branch"}}) {
    const ForkRun run = PlayTheFork(c.side);
    EXPECT_TRUE(run.won) << c.taken;
    EXPECT_EQ(run.roads.count(c.taken), 1u) << c.taken;
    EXPECT_EQ(run.roads.count(c.other), 0u) << c.taken;
    EXPECT_EQ(run.roads.count("Road after the fork"), 1u) << c.taken;
  }
}

}  // namespace
}  // namespace lv::e2e

// LevelSystem: the level index for list order, the playable pool in list and random order,
// the remembered random level across a relaunch (real preference file), completion clean-up
// and a pool that stays empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/ScoreManager.h"

namespace lv {
namespace {

// Runs the level managers in a real engine against ten registered scenes and checks which list
// entry gets loaded, unloaded or held in the pool. A test makes a Game, usually calls Build with a
// stored level number, and ticks frames, because loads finish over frames and not inside the call
// that starts them. It then steps the level through start, win or loss, and completion, and reads
// the result back from the system. Level numbers count from 1 and entries from 0, so level 3 is
// entry 2 and level 11 is the first past the list.
std::string LevelName(int i) { return "Level" + std::to_string(i); }

// The main scene's managers and ten level scenes, registered by name.
struct Game {
  // The store goes in before Build creates the managers, so they work on it from the start. With a
  // null pointer the engine keeps the store it already has.
  explicit Game(std::unique_ptr<PreferenceStore> prefs = nullptr) {
    Log::SetConsoleEnabled(false);
    if (prefs) engine.SetPrefs(std::move(prefs));
    // The builder runs when its scene loads, long after this loop, so it must capture i by value.
    for (int i = 0; i < 10; ++i)
      engine.Scenes().Register(LevelName(i), -1, [i](Scene& s) { s.CreateObject("Road " + std::to_string(i)); });
  }
  // The console switch is static and outlives the Game; the destructor turns it back on even when
  // a failed ASSERT leaves the test early.
  ~Game() { Log::SetConsoleEnabled(true); }

  // Builds the managers (in one scope, like a scene) with `marked` entries not playable
  // after completion, at level number `level`.
  void Build(int level, std::set<int> marked = {}, bool listOrder = true, bool handle = true) {
    // Stays open until Build returns, so the settings, the list and the stored level number below
    // are all in place when it closes, although they come after AddComponent.
    Engine::ConstructionScope scope(engine);
    SceneObject& o = engine.CreateObject("Managers");
    manager = &o.AddComponent<LevelManager>();
    scores = &o.AddComponent<ScoreManager>();
    system = &o.AddComponent<LevelSystem>();
    system->nonRandomProgressionAfterAllLevelsComplete = listOrder;
    system->handleGenerationAndCleanUp = handle;
    // The flag goes by entry index, not level number: marked {0, 1} flags Level0 and Level1, which
    // are levels 1 and 2.
    for (int i = 0; i < 10; ++i) system->levels.push_back({marked.count(i) != 0, 0, LevelName(i)});
    engine.Prefs().SetInt(LevelTracker::kLevelKey, level);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
  }
  // Completes the current level as won (next number) and lets the next level scene load.
  void WinAndNext() {
    manager->StartLevel();
    manager->WinLevel();
    manager->CompleteLevel();
    Frames(3);
  }
  // The pool holds what is still to be drawn. The entry now loaded has already left it, so with
  // Level0 loaded from a full list the pool is 1 to 9.
  std::vector<int> Pool() const { return system->PlayablePoolIndices(); }

  Engine engine;
  LevelManager* manager = nullptr;
  ScoreManager* scores = nullptr;
  LevelSystem* system = nullptr;
};

// Both ends are included: Range(1, 9) has nine values. It is empty when from is greater than to.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(LevelSystemTest, OrderedRunLoadsTheEntryOfTheLevelNumber) {
  Game game;
  game.Build(3);
  // Taken before any frame runs, so the comparison below is with the scene that was active before
  // the load.
  Scene* active = game.engine.Scenes().ActiveScene();
  game.Frames(3);  // the level manager initialises on its first frame
  EXPECT_EQ(game.system->LastChosenIndex(), 2);
  EXPECT_EQ(game.system->LoadedLevelName(), "Level2");
  ASSERT_NE(game.engine.Scenes().GetSceneByName("Level2"), nullptr);
  EXPECT_EQ(game.engine.Scenes().ActiveScene(), active) << "the level scene is not made active";
  EXPECT_FLOAT_EQ(game.manager->Progress(), 0);
}

TEST(LevelSystemTest, ListOrderPoolStartsWithTheFirstEntryAndAdvances) {
  Game game;
  // Level 11 has place (11 - 1) mod 10 = 0 in the list; drawing entry 0 leaves 1 to 9.
  game.Build(11);
  game.Frames(3);
  EXPECT_EQ(game.system->LoadedLevelName(), "Level0");
  EXPECT_EQ(game.Pool(), Range(1, 9));
  game.WinAndNext();
  EXPECT_EQ(game.system->LoadedLevelName(), "Level1");
  EXPECT_EQ(game.engine.Scenes().GetSceneByName("Level0"), nullptr) << "the completed level was unloaded";
}

TEST(LevelSystemTest, EntriesNotPlayableAfterCompleteStayOutOfThePool) {
  Game game;
  // Place 0 falls on a marked entry, as does 1, so the first draw is 2 and the pool keeps 3 to 9.
  game.Build(11, {0, 1});
  game.Frames(3);
  EXPECT_EQ(game.system->LastChosenIndex(), 2);
  EXPECT_EQ(game.Pool(), Range(3, 9));
}

TEST(LevelSystemTest, ListOrderRefillStartsAtTheCurrentLevelsPlace) {
  Game game;
  game.Build(15);
  game.Frames(3);
  EXPECT_EQ(game.system->LastChosenIndex(), 4) << "(15 - 1) mod 10";
  // Entries 0 to 3 lie before the current place and are left out, so this pass is shorter than a
  // full one.
  EXPECT_EQ(game.Pool(), Range(5, 9));
}

TEST(LevelSystemTest, RandomPassPlaysEveryPlayableEntryOnce) {
  Game game;
  game.Build(11, {0, 1}, /*listOrder=*/false);
  game.Frames(3);
  std::vector<int> played{game.system->LastChosenIndex()};
  // Ten entries less two marked leaves eight; one was loaded at the start, so seven more wins use
  // up the pass.
  for (int i = 0; i < 7; ++i) {
    game.WinAndNext();
    played.push_back(game.system->LastChosenIndex());
  }
  std::vector<int> sorted = played;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Range(2, 9)) << "eight levels, each once";
  // A shuffle could by chance give list order, but the draws repeat from run to run for the same
  // seed, so this check does not flicker.
  EXPECT_NE(played, Range(2, 9)) << "drawn at random, not in list order";
  EXPECT_TRUE(game.Pool().empty());
  game.WinAndNext();
  // The refill puts back all eight playable entries and one is drawn at once, which leaves seven.
  EXPECT_EQ(game.Pool().size(), 7u) << "the ninth starts a new pass";
}

TEST(LevelSystemTest, RandomOrderRepeatsForTheSameSeed) {
  std::vector<int> runs[2];
  // Each run has its own Game and so a fresh engine; nothing here sets a seed, so both start from
  // the engine's default.
  for (auto& run : runs) {
    Game game;
    game.Build(11, {}, false);
    game.Frames(3);
    run.push_back(game.system->LastChosenIndex());
    for (int i = 0; i < 4; ++i) {
      game.WinAndNext();
      run.push_back(game.system->LastChosenIndex());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(LevelSystemTest, RelaunchDuringARandomLevelLoadsTheSameLevelAgain) {
  // The process id keeps test processes that run at the same time off each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lv-levelsystem-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  std::string first;
  {
    Game game(std::make_unique<PreferenceStore>(file.string()));
    game.Build(13, {}, false);
    game.Frames(3);
    game.WinAndNext();  // a second random level, so the one quit on is not the first draw
    first = game.system->LoadedLevelName();
    ASSERT_FALSE(first.empty());
  }  // quitting disables the level system, which remembers the loaded level
  {
    // The first Game must be gone by now: its engine stores the level name as it quits, and only
    // then can this one find it.
    Game game(std::make_unique<PreferenceStore>(file.string()));
    LogCapture capture;
    // Level 13 was won once in the first launch, so 14 is the number the player would come back
    // to.
    game.Build(14, {}, false);
    // Checked before the first frame, because loading the remembered level uses the memory up, as
    // the check further down shows.
    EXPECT_TRUE(game.system->HasSavedRandomLevel());
    game.Frames(3);
    EXPECT_EQ(game.system->LoadedLevelName(), first);
    const int index = game.system->LastChosenIndex();
    const std::vector<int> pool = game.Pool();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), index), 0) << "taken out of the new pool";
    EXPECT_EQ(pool.size(), 9u);
    bool loggedPosition = false;
    // The test for empty text is needed because all_of is true for an empty string, which would
    // then count as a number.
    for (const LogEntry& e : capture.Entries())
      loggedPosition |= e.level == LogLevel::Message && !e.text.empty() &&
                        std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_TRUE(loggedPosition) << "the pool position is logged as a bare number";
    EXPECT_FALSE(game.system->HasSavedRandomLevel());
    game.WinAndNext();
    // The pool had nine entries after the remembered one was taken out; this draw brings it to
    // eight.
    EXPECT_EQ(game.Pool().size(), 8u) << "later draws come from the pool again";
  }
  std::filesystem::remove(file);
  // SQLite can leave these two files beside the database, so they are removed with it.
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
}

TEST(LevelSystemTest, RememberedNameThatMatchesNoEntryTakesThePoolsFirst) {
  Game game;
  // Written before Build so that the level system finds it at its first load.
  game.engine.Prefs().SetString(LevelSystem::lastPlayedRandomLevelKey, "Removed level");
  game.Build(11, {}, false);
  game.Frames(3);
  // The order is random here, yet the answer is fixed: the fallback takes the front of the pool,
  // which is entry 0 when nothing is marked, and does not draw.
  EXPECT_EQ(game.system->LastChosenIndex(), 0);
}

TEST(LevelSystemTest, LostLevelResetsTheScoreAndReplaysTheSameLevel) {
  Game game;
  game.Build(2);
  game.Frames(3);
  game.manager->StartLevel();
  game.scores->SetScore(40);
  // Starts at -1 so that a listener that never ran cannot pass for a score of 0.
  int scoreAtUnload = -1;
  const Subscription scoreAtUnloadListener = game.manager->OnLevelComplete.Subscribe(&scoreAtUnload, [&] { scoreAtUnload = game.scores->Score(); });
  game.manager->LoseLevel();
  // After a loss completion keeps the level number at 2, so entry 1 is loaded again; after a win
  // it would move on.
  game.manager->CompleteLevel();
  EXPECT_EQ(scoreAtUnload, 0) << "the score is 0 before the level scene is unloaded";
  EXPECT_TRUE(game.system->LoadedLevelName().empty()) << "cleared as soon as the unload starts";
  game.Frames(3);
  EXPECT_EQ(game.system->LoadedLevelName(), "Level1");
}

TEST(LevelSystemTest, WithoutHandlingLevelsAreNotLoadedButStillUnloaded) {
  Game game;
  game.Build(2, {}, true, /*handle=*/false);
  game.Frames(3);
  EXPECT_EQ(game.system->LastChosenIndex(), -1);
  EXPECT_TRUE(game.system->LoadedLevelName().empty());
  // The flag only stops the system from loading by itself. A direct call still loads the entry for
  // level 2, which is entry 1.
  game.system->LoadLevel();
  game.Frames(3);
  ASSERT_EQ(game.system->LoadedLevelName(), "Level1");
  game.manager->StartLevel();
  game.manager->WinLevel();
  game.manager->CompleteLevel();
  game.Frames(2);
  // The unload on completion does not depend on the flag, so a level loaded by hand goes away as
  // well.
  EXPECT_EQ(game.engine.Scenes().GetSceneByName("Level1"), nullptr);
}

TEST(LevelSystemTest, PoolThatStaysEmptyReplaysTheLastOrderedLevel) {
  Game game;
  LogCapture capture;
  // With every entry marked, refilling the pool adds nothing. The system logs errors and falls
  // back to entry 9, the end of the list, so that there is still a level to play.
  game.Build(11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  game.Frames(3);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"levels\""));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "NotPlayableAfterComplete"));
  EXPECT_EQ(game.system->LoadedLevelName(), "Level9");
}

// The level scenes loaded now, by name, in load order.
std::vector<std::string> LoadedScenes(Engine& engine) {
  std::vector<std::string> names;
  for (int i = 0; i < engine.Scenes().SceneCount(); ++i) {
    const std::string& name = engine.Scenes().GetSceneAt(i)->Name();
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix and leaves the managers' scene out.
    if (name.rfind("Level", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(LevelSystemTest, ASecondTapOnTheResultScreenLoadsOneLevelScene) {
  Game game;
  game.Build(2);
  game.Frames(3);
  int completions = 0;
  const Subscription completionsListener = game.manager->OnLevelComplete.Subscribe(&completions, [&] { ++completions; });
  game.manager->StartLevel();
  game.manager->WinLevel();
  game.manager->CompleteLevel();
  game.Frames(1);
  // The first call has already moved on from the won level, so this one must change nothing: one
  // completion, level 2 to 3 and not 4, and only entry 2 loaded.
  game.manager->CompleteLevel();  // 1/60 s later, while the result screen fades out
  game.Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(game.manager->Level(), 3);
  EXPECT_EQ(LoadedScenes(game.engine), std::vector<std::string>{"Level2"});
}

TEST(LevelSystemTest, LoadInProgressIsObservableAndHoldsTheStart) {
  Game game;
  game.Build(2);
  // A single frame is enough to start the load but not to finish it; further frames would close
  // the window this test looks at.
  game.Frames(1);  // the manager initialises: the load starts
  EXPECT_TRUE(game.system->IsLoading());
  EXPECT_TRUE(game.system->LoadedLevelName().empty());
  EXPECT_FALSE(game.manager->IsReadyToStart());
  // The request is kept, not dropped: the state stays NotPlaying for now and turns to Playing when
  // the load ends, with no second call.
  game.manager->StartLevelWhenReady();  // a tap before the level is there
  EXPECT_EQ(game.manager->LevelState(), LevelStateType::NotPlaying);
  game.Frames(3);
  EXPECT_FALSE(game.system->IsLoading());
  EXPECT_EQ(game.system->LoadedLevelName(), "Level1");
  EXPECT_EQ(game.manager->LevelState(), LevelStateType::Playing) << "started once the scene was there";
}

TEST(LevelSystemTest, AnUnloadDuringALoadTakesEffectWhenTheLoadEnds) {
  Game game;
  game.Build(2);
  game.Frames(1);
  ASSERT_TRUE(game.system->IsLoading());
  // The load cannot be stopped halfway. The system stops counting it as its own at once, and
  // unloads the scene when it turns up.
  game.system->UnloadLevel();
  EXPECT_FALSE(game.system->IsLoading()) << "the load left belongs to no level";
  EXPECT_TRUE(game.manager->IsReadyToStart());
  // Enough frames for the scene to arrive and then to be unloaded again.
  game.Frames(4);
  EXPECT_TRUE(game.system->LoadedLevelName().empty());
  EXPECT_TRUE(LoadedScenes(game.engine).empty()) << "the scene that arrived was unloaded";
}

TEST(LevelSystemTest, ARestartDuringTheLoadLeavesOneLevelScene) {
  Game game;
  game.Build(4);
  game.Frames(1);
  // Two loads now overlap, and both are for level 4, entry 3. Only one scene may remain, and the
  // restart also starts the level without a StartLevel call here.
  game.manager->RestartLevel();  // the debug jump, while the first load is in flight
  game.Frames(5);
  EXPECT_EQ(LoadedScenes(game.engine), std::vector<std::string>{"Level3"});
  EXPECT_EQ(game.manager->LevelState(), LevelStateType::Playing);
}

// One launch in list order: the marked entry indices, the stored level number, the entry that must
// be chosen, and whether the error that every entry is marked must appear.
struct MarkedCase {
  const char* name;
  std::set<int> marked;
  int level;
  int chosen;
  bool complains;
};

class MarkedEntriesTest : public ::testing::TestWithParam<MarkedCase> {};

// List order past the end of the list never serves a marked entry; it says every entry is
// marked only when that is so.
TEST_P(MarkedEntriesTest, ListOrderServesTheNextPlayableEntry) {
  Game game;
  LogCapture capture;
  game.Build(GetParam().level, GetParam().marked);
  game.Frames(3);
  EXPECT_EQ(game.system->LastChosenIndex(), GetParam().chosen);
  EXPECT_EQ(capture.Contains(LogLevel::Error, "NotPlayableAfterComplete"), GetParam().complains);
  // Left out when all entries are marked, since a marked entry has to be served then.
  if (!GetParam().complains) {
    for (int i : game.Pool()) EXPECT_EQ(GetParam().marked.count(i), 0u) << "entry " << i;
  }
}

// The search starts at (level - 1) mod 10 and wraps round. Level 19 starts at 8; with 8 and 9
// marked it goes on to 0, and with only 6 unmarked it comes round to 6. Level 13 starts at 2 and
// passes 2, 3 and 4 to reach 5.
INSTANTIATE_TEST_SUITE_P(
    Lists, MarkedEntriesTest,
    ::testing::Values(MarkedCase{"MarkedEntriesEndTheList", {8, 9}, 19, 0, false},
                      MarkedCase{"LastEntryMarked", {9}, 20, 0, false},
                      MarkedCase{"LaunchedAtAMarkedStretch", {2, 3, 4}, 13, 5, false},
                      MarkedCase{"MarkedAtTheStart", {0, 1}, 11, 2, false},
                      MarkedCase{"AllButOneMarked", {0, 1, 2, 3, 4, 5, 7, 8, 9}, 19, 6, false},
                      MarkedCase{"EveryEntryMarked", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSystemTest, QuittingOnTheResultOfAWonRandomLevelDoesNotServeItAgain) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lv-levelsystem-won-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  {
    Game game(std::make_unique<PreferenceStore>(file.string()));
    game.Build(13, {}, false);
    game.Frames(3);
    game.manager->StartLevel();
    // CompleteLevel is left out on purpose: the win alone must be enough to forget the level.
    game.manager->WinLevel();
  }  // quit on the result screen
  {
    Game game(std::make_unique<PreferenceStore>(file.string()));
    game.Build(13, {}, false);
    // No frame is ticked in this launch, so it loads no level and has none of its own to remember
    // when it quits.
    EXPECT_FALSE(game.system->HasSavedRandomLevel());
  }
  {
    Game game(std::make_unique<PreferenceStore>(file.string()));
    game.Build(14, {}, false);
    game.Frames(3);
    game.manager->StartLevel();
    game.manager->LoseLevel();
  }  // quit on the result screen of a loss: that level is played again
  {
    Game game(std::make_unique<PreferenceStore>(file.string()));
    game.Build(14, {}, false);
    EXPECT_TRUE(game.system->HasSavedRandomLevel());
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(LevelSystemTest, EmptyLevelListLoadsNothingAndSaysSo) {
  Game game;
  LogCapture capture;
  {
    // Set up by hand because Build would fill the list with ten entries. The error must name the
    // list, so the list name is set while the scope is open.
    Engine::ConstructionScope scope(game.engine);
    SceneObject& o = game.engine.CreateObject("Managers");
    game.manager = &o.AddComponent<LevelManager>();
    game.system = &o.AddComponent<LevelSystem>();
    game.system->levelListName = "content/levels.json";
  }
  game.Frames(3);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "content/levels.json"));
  // -1 means that no entry was ever chosen.
  EXPECT_EQ(game.system->LastChosenIndex(), -1);
}

}  // namespace
}  // namespace lv

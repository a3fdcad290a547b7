#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "tests/e2e/GameSession.h"
#include "tests/engine/core/StoreFiles.h"

namespace lv::e2e {
namespace {

// Launches at `level` (0: at whatever the store holds) and returns the scene the level
// system loads.
std::string SceneForLevel(const fs::path& prefsPath, int level, bool listOrder = false,
                          const fs::path& content = fs::path(LV_SOURCE_DIR) / "content") {
  if (level > 0) {
    PreferenceStore prefs(prefsPath.string());
    prefs.SetInt("Level", level);
  }
  GameSession session;
  session.prefsPath = prefsPath;
  session.options.contentDir = content;
  session.options.autopilot = false;
  session.maxFrames = 120;
  std::string loaded;
  session.onFrame = [&](Engine&) {
    LevelSystem* system = LevelSystem::Instance();
    if (system) {
      system->nonRandomProgressionAfterAllLevelsComplete = listOrder;
      loaded = system->LoadedLevelName();
    }
    return loaded.empty();
  };
  session.Run();
  return loaded;
}

// A copy of the game's content whose level list goes on with the playable pool.
fs::path PoolContent(const TempDir& dir) {
  const fs::path content = dir / "content";
  fs::copy(fs::path(LV_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  std::string error;
  auto list = json::ParseFile((content / "levels" / "levels.json").string(), error);
  (*list)["generatedAfterList"] = false;
  std::ofstream(content / "levels" / "levels.json") << list->dump(2);
  return content;
}

TEST(ProgressionTest, LevelsBeyondTheListComeFromThePlayablePool) {
  TempDir dir;
  const fs::path content = PoolContent(dir);
  EXPECT_EQ(SceneForLevel(dir / "a.db", 1, false, content), "level01");
  EXPECT_EQ(SceneForLevel(dir / "a.db", 10, false, content), "level10");
  // Past the list, tutorial levels never come back.
  const std::string random = SceneForLevel(dir / "b.db", 11, false, content);
  EXPECT_NE(random, "");
  EXPECT_NE(random, "level01");
  EXPECT_NE(random, "level02");
  // The random level is remembered: the next launch at the same level plays it again.
  EXPECT_EQ(SceneForLevel(dir / "b.db", 11, false, content), random);
  // In list order the pool starts again after the tutorials.
  EXPECT_EQ(SceneForLevel(dir / "c.db", 11, true, content), "level03");
}

TEST(ProgressionTest, ACorruptPreferenceFileStartsAFreshGame) {
  TempDir dir;
  test::WriteDamagedStore((dir / "prefs.db").string(), 6);
  LogCapture log;
  EXPECT_EQ(SceneForLevel(dir / "prefs.db", 0), "level01");
  EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.db")) << "the broken store was not reported";
}

TEST(ProgressionTest, BadContentIsRefusedWithTheFileAndField) {
  TempDir dir;
  fs::copy(fs::path(LV_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
  {
    std::ofstream out(dir / "content" / "levels" / "level04.json");
    out << R"({"roadWidth": 5, "road": [{"length": 20}], "items": [{"type": "pickup", "at": 30}]})";
  }
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.contentDir = dir / "content";
  const SessionResult result = session.Run();
  EXPECT_NE(result.startError.find("level04.json"), std::string::npos) << result.startError;
  EXPECT_NE(result.startError.find("items[0].at"), std::string::npos) << result.startError;

  GameSession unknown;
  unknown.prefsPath = dir / "prefs.db";
  unknown.options.scene = "moon";
  EXPECT_NE(unknown.Run().startError.find("\"moon\""), std::string::npos);
}

}  // namespace
}  // namespace lv::e2e

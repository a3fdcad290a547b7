/*
 * Launches whole games against a temporary preference file to check which theme they wear. Each
 * test seeds the file first, runs a session with autopilot off for a fixed number of frames, and
 * samples the live engine from the per-frame callback. The callback overwrites its result each
 * frame, so the assertions see the last value sampled.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "game/level/LevelSystem.h"
#include "game/skins/SkinsManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

// The camera background a launch at `level` shows once its theme has settled.
Color BackgroundAtLevel(const fs::path& prefsPath, int level) {
  {
    // Scoped so that this store is gone before the session opens the same file.
    PreferenceStore prefs(prefsPath.string());
    prefs.SetInt("Level", level);
  }
  GameSession session;
  session.prefsPath = prefsPath;
  session.options.autopilot = false;
  session.maxFrames = 150;
  Color background;
  session.onFrame = [&](Engine& engine) {
    // Frames without a camera leave the previous colour, so early frames cannot spoil the result.
    if (Camera* camera = engine.FindObjectOfType<Camera>()) background = camera->BackgroundColor();
    return true;
  };
  session.Run();
  return background;
}

TEST(SkinsInGameTest, EachLevelWearsItsOwnTheme) {
  TempDir dir;
  const Color first = BackgroundAtLevel(dir / "prefs.db", 1);
  const Color second = BackgroundAtLevel(dir / "prefs.db", 2);
  EXPECT_NE(first, second);
  // Going back to level 1 on the same file shows that the level picks the theme, not the number of
  // launches.
  EXPECT_EQ(BackgroundAtLevel(dir / "prefs.db", 1), first);
}

TEST(SkinsInGameTest, ADamagedStoredThemeIsReportedAndTheGameGoesOn) {
  TempDir dir;
  {
    PreferenceStore prefs((dir / "prefs.db").string());
    prefs.SetInt("SkinCount", 2);
    // The JSON stops mid-object and cannot parse, while "Skin 1" is well formed with empty lists.
    prefs.SetString("Skin 0", R"({"Colors": [{"SkinTag": {"name": "Road")");
    prefs.SetString("Skin 1", R"({"Colors": [], "Gradients": [], "Sprites": []})");
  }
  // Capturing starts before the session runs, so errors logged during loading are caught too.
  LogCapture log;
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.autopilot = false;
  session.maxFrames = 120;
  std::string loaded;
  size_t skins = 0;
  session.onFrame = [&](Engine&) {
    if (LevelSystem* system = LevelSystem::Instance()) loaded = system->LoadedLevelName();
    if (SkinsManager* manager = SkinsManager::Instance()) skins = manager->Skins().size();
    return true;
  };
  session.Run();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skin 0"));
  EXPECT_EQ(skins, 2u) << "the damaged theme was dropped instead of replaced";
  EXPECT_EQ(loaded, "level01");
  // The authored themes were kept aside as the defaults, untouched.
  PreferenceStore prefs((dir / "prefs.db").string());
  // Five defaults beside a stored count of 2 shows the two sets are counted separately.
  EXPECT_EQ(prefs.GetInt("DefaultSkinCount"), 5);
}

}  // namespace
}  // namespace lv::e2e

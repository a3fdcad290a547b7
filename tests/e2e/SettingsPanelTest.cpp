// The settings panel as a player meets it: the gear on the start screen, the pause button
// in play, the three switches, checked on drawn frames and in what is heard and felt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/screens/SettingsPanel.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SettingsSwitches.h"
#include "tests/e2e/GameView.h"

namespace lv::e2e {
namespace {

using AudioOp = RecordingAudioService::Operation;

bool Near(const Color& a, const Color& b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// The colour at the middle of the element `name` on `frame`.
Color ColourOf(GameView& view, const Image& frame, const std::string& name) {
  const Vec2 at = view.Find(name)->GetComponent<UIRect>()->GetScreenRect().Center();
  return frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

// The colour just inside the left edge of the button `name`, clear of its caption.
Color FaceOf(GameView& view, const Image& frame, const std::string& name) {
  const ScreenRect rect = view.Find(name)->GetComponent<UIRect>()->GetScreenRect();
  return frame.At(static_cast<int>(rect.min.x + 8), static_cast<int>(rect.Center().y));
}

// Frames are kept where LV_FRAMES_DIR says, for a person to look at.
void Keep(const Image& frame, const std::string& name) {
  const char* dir = std::getenv("LV_FRAMES_DIR");
  if (!dir) return;
  std::string error;
  frame.WritePng((fs::path(dir) / (name + ".png")).string(), error);
}

// The start screen of a loaded level: the state machine waits for the first touch.
bool ReadyToPlay() {
  LevelManager* level = LevelManager::Instance();
  return level && level->LevelState() == LevelStateType::NotPlaying && Engine::Current().FindObjectOfType<PlayerBehaviour>();
}

TEST(SettingsPanelTest, TheGearOpensThePanelItsSwitchesShowTheirStateAndItCloses) {
  TempDir dir;
  GameView view(dir / "prefs.db", {.draw = true});
  ASSERT_EQ(view.error, "");
  ASSERT_TRUE(view.TickUntil(ReadyToPlay));
  view.Tick(60);  // the start screen fades in
  const Image start = view.Draw();
  Keep(start, "settings-1-start");
  // The gear's teeth are white on the corner's dark square.
  const Color tooth = ColourOf(view, start, "Tooth");
  EXPECT_TRUE(Near(tooth, Color::White(), 0.1f)) << "no gear tooth: " << tooth.r << " " << tooth.g << " " << tooth.b;

  ASSERT_TRUE(view.Tap("SettingsButton"));
  view.Tick(2);
  auto* panel = view.engine.FindObjectOfType<SettingsPanel>(true);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::NotPlaying) << "the tap on the gear started the level";
  EXPECT_EQ(view.audio->Plays(sounds::kUiTap), 1);
  const Image open = view.Draw();
  Keep(open, "settings-2-open");
  const Color on = FaceOf(view, open, "Close");
  for (const char* name : {"SOUND", "MUSIC", "VIBRATION"}) EXPECT_TRUE(Near(FaceOf(view, open, name), on, 0.02f)) << name;
  EXPECT_EQ(panel->_sound.caption->text, "SOUND  ON");

  ASSERT_TRUE(view.Tap("SOUND"));
  ASSERT_TRUE(view.Tap("VIBRATION"));
  const Image switched = view.Draw();
  Keep(switched, "settings-3-switched");
  const Color off = FaceOf(view, switched, "SOUND");
  EXPECT_FALSE(Near(off, on, 0.2f)) << "an off switch looks like an on one";
  EXPECT_LT(off.r + off.g + off.b, on.r + on.g + on.b) << "an off switch is not darker";
  EXPECT_TRUE(Near(FaceOf(view, switched, "MUSIC"), on, 0.02f));
  EXPECT_TRUE(Near(FaceOf(view, switched, "VIBRATION"), off, 0.02f));
  EXPECT_EQ(panel->_sound.caption->text, "SOUND  OFF");
  EXPECT_EQ(panel->_vibration.caption->text, "VIBRATION  OFF");

  ASSERT_TRUE(view.Tap("Close"));
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::NotPlaying);
  const Image closed = view.Draw();
  Keep(closed, "settings-4-closed");
  EXPECT_TRUE(Near(ColourOf(view, closed, "Tooth"), tooth, 0.05f)) << "the start screen did not come back";
}

TEST(SettingsPanelTest, ThePauseButtonHoldsTheLevelAndTheSoundUntilThePanelCloses) {
  TempDir dir;
  GameView view(dir / "prefs.db", {.draw = true});
  ASSERT_EQ(view.error, "");
  ASSERT_TRUE(view.TickUntil(ReadyToPlay));
  LevelManager::Instance()->StartLevel();
  view.Tick(90);
  ASSERT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::Playing);
  ASSERT_TRUE(view.Tap("PauseButton"));
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::Paused);
  EXPECT_EQ(view.audio->Count(AudioOp::Pause), 1);
  EXPECT_EQ(view.engine.GetTime().TimeScale(), 0);
  const double gameTime = view.engine.GetTime().GameTime();
  const Vec3 bride = view.engine.FindObjectOfType<PlayerBehaviour>()->Owner().Position();
  view.Tick(60);
  EXPECT_EQ(view.engine.GetTime().GameTime(), gameTime) << "time ran on under the pause";
  EXPECT_LT(glm::distance(view.engine.FindObjectOfType<PlayerBehaviour>()->Owner().Position(), bride), 1e-3f)
      << "the bride ran on under the pause";
  const Image paused = view.Draw();
  Keep(paused, "settings-5-paused");
  auto* panel = view.engine.FindObjectOfType<SettingsPanel>(true);
  EXPECT_EQ(panel->_closeCaption->text, "RESUME");
  EXPECT_TRUE(Near(FaceOf(view, paused, "SOUND"), FaceOf(view, paused, "Close"), 0.02f));

  // Going to the background and back while paused by the player leaves the level paused.
  view.engine.NotifyApplicationPause(true);
  view.engine.NotifyApplicationPause(false);
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::Paused);

  view.audio->Clear();
  ASSERT_TRUE(view.Tap("Close"));
  EXPECT_EQ(LevelManager::Instance()->LevelState(), LevelStateType::Playing);
  EXPECT_EQ(view.engine.GetTime().TimeScale(), 1);
  EXPECT_EQ(view.audio->Count(AudioOp::Resume), 1);
  view.Tick(30);
  EXPECT_GT(glm::distance(view.engine.FindObjectOfType<PlayerBehaviour>()->Owner().Position(), bride), 1) << "she did not run on";
}

}  // namespace
}  // namespace lv::e2e

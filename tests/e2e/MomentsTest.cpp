// The moments of a level in the whole game, played by the autopilot: the bride stays in
// view through a flight, progress runs to 1 and never back, the groom's marker stands at
// his wish, a loss is on screen fast and one tap plays the level again, and the result
// says how the groom took it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/camera/Camera.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "content/characters/RoadBuilder.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/WeddingResultPanel.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

// A session that starts at `level` on a fresh store.
struct LevelRun {
  // The folder is a member, so it outlives the run: the store, and any content copied beside it,
  // stay on disk until the test body ends.
  TempDir dir;
  GameSession session;
  explicit LevelRun(int level, int seconds = 60) {
    {
      // The inner block closes this store before the game opens the same file, so the level is on
      // disk by the time Run() reads it.
      PreferenceStore prefs((dir / "prefs.db").string());
      prefs.SetInt("Level", level);
    }
    session.prefsPath = dir / "prefs.db";
    // Counted in frames of 1/60 s: the default 60 seconds allows 3600 frames.
    session.maxFrames = 60 * seconds;
  }
};

// Null is a meaningful answer here: the loss test reads it as the fall, and the flight test as the
// end of the run. A bride in the air counts through IsFlying(), so a jump is not mistaken for
// either.
PlayerBehaviour* Bride(Engine& engine) {
  for (PlayerBehaviour* bride : engine.FindObjectsOfType<PlayerBehaviour>())
    if (bride->InGame() || bride->IsFlying()) return bride;
  return nullptr;
}

// Inactive elements are found too, so a result does not mean the element is on screen; callers
// that need that check it themselves. The search goes through UIRect, so the object returned has
// that component.
SceneObject* Named(Engine& engine, const std::string& name) {
  for (UIRect* rect : engine.FindObjectsOfType<UIRect>(true))
    if (rect->Owner().Name() == name) return &rect->Owner();
  return nullptr;
}

TEST(MomentsTest, TheBrideStaysInTheMiddleOfTheScreenThroughAFlight) {
  LevelRun run(6);  // a ramp on the way
  int flightFrames = 0, outside = 0;
  run.session.onFrame = [&](Engine& engine) {
    PlayerBehaviour* bride = Bride(engine);
    Camera* camera = Camera::Main(engine);
    // Before the first flight the run goes on even with no bride. After it, the run goes on while
    // she exists, so later flights are measured too, and ends once she is gone.
    if (!bride || !camera || !bride->IsFlying()) return flightFrames == 0 || bride != nullptr;
    ++flightFrames;
    const Vec3 p = camera->WorldToScreenPoint(bride->Owner().Position() + Vec3(0, 0.8f, 0));
    const float w = static_cast<float>(camera->PixelWidth()), h = static_cast<float>(camera->PixelHeight());
    // Both axes must lie in the middle 60 percent, for example 200 to 800 on a width of 1000. A
    // point behind the camera can still project into that range, hence the test on z.
    const bool inside = p.z > 0 && p.x > 0.2f * w && p.x < 0.8f * w && p.y > 0.2f * h && p.y < 0.8f * h;
    if (!inside) ++outside;
    EXPECT_TRUE(inside) << "flight frame " << flightFrames << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
    // Stops at the fifth frame outside, which keeps a broken camera from printing a failure for
    // each frame of the flight.
    return outside < 5;
  };
  run.session.Run();
  EXPECT_GT(flightFrames, 60) << "no flight was played";
}

TEST(MomentsTest, ProgressRunsToTheFinishNeverBackAndAWinReadsFull) {
  LevelRun run(1);
  float last = 0, atWin = -1;
  int drops = 0;
  float marker = -1;
  run.session.onFrame = [&](Engine& engine) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return true;
    if (level->LevelState() == LevelStateType::Playing && Bride(engine)) {
      // The small margin absorbs float rounding. Each frame is compared with the one before it,
      // not with the highest value so far.
      if (level->Progress() + 1e-6f < last) ++drops;
      last = level->Progress();
      if (SceneObject* tick = Named(engine, "Marker")) marker = tick->GetComponent<UIRect>()->anchorMin.x;
    }
    // The run ends on the first won frame without touching `last`, which therefore keeps the final
    // value seen in play. If the level is never won, `atWin` stays -1 and the check fails.
    if (level->LevelState() == LevelStateType::Won) {
      atWin = level->Progress();
      return false;
    }
    return true;
  };
  run.session.Run();
  EXPECT_EQ(drops, 0) << "progress went back";
  EXPECT_FLOAT_EQ(atWin, 1.0f);
  EXPECT_GT(last, 0.9f) << "the bar ran to the finish";
  EXPECT_NEAR(marker, 10.0f / 11.0f, 1e-4f) << "the groom's marker stands at his wish of 10 of 11";
}

TEST(MomentsTest, ALossIsOnScreenFastAndOneTapPlaysTheLevelAgain) {
  LevelRun run(3);
  int frame = 0, fellAt = -1, shownAt = -1, tappedAt = -1, playingAgainAt = -1, levelAfter = 0;
  bool dug = false;
  std::string button, groom;
  run.session.onFrame = [&](Engine& engine) {
    ++frame;
    LevelManager* level = LevelManager::Instance();
    if (!level) return true;
    if (fellAt >= 0 && tappedAt < 0)
      if (Autopilot* pilot = engine.FindObjectOfType<Autopilot>()) pilot->SetEnabled(false);  // the test taps itself
    PlayerBehaviour* bride = Bride(engine);
    if (!dug && bride && level->LevelState() == LevelStateType::Playing) {
      // A hole across the whole road a few steps ahead: no steering misses it.
      const SceneObject& her = bride->Owner();
      BuildHole(engine, nullptr, her.Position() + her.Rotation() * Vec3(0, 0, 6), her.Rotation(), 8, 1.5f);
      dug = true;
      // Leaves the frame here so that the fall is looked for only after the hole has been through
      // a tick.
      return true;
    }
    if (fellAt < 0) {
      // The fall is inferred: she neither runs nor flies while the level still reports Playing.
      // Waiting for `dug` keeps the frames before she first appears from counting.
      if (dug && !bride && level->LevelState() == LevelStateType::Playing) fellAt = frame;
      return frame < 60 * 30;
    }
    SceneObject* result = Named(engine, "Result");
    if (shownAt < 0 && result && result->GetComponent<UIGroup>()->alpha >= 0.9f) shownAt = frame;
    SceneObject* again = Named(engine, "TryAgainButton");
    // An active button may still sit in a group that refuses input, so the tap waits for both. The
    // texts are read before the click, while the result is still up.
    if (tappedAt < 0 && again && again->ActiveInHierarchy() && UIGroup::AllowsInput(*again)) {
      button = again->FindChild("Caption")->GetComponent<TextLabel>()->text;
      if (SceneObject* text = Named(engine, "GroomText")) groom = text->GetComponent<TextLabel>()->text;
      again->GetComponent<UIButton>()->Click();
      tappedAt = frame;
      // Playing is looked for from the next frame on, so the restart takes at least one frame in
      // the count.
      return true;
    }
    if (tappedAt >= 0 && level->LevelState() == LevelStateType::Playing) {
      playingAgainAt = frame;
      levelAfter = level->Level();
      return false;
    }
    return frame < fellAt + 600;
  };
  run.session.Run();
  // These are assertions because the subtractions below mean nothing while a frame number is still
  // -1.
  ASSERT_GE(fellAt, 0) << "she never fell";
  ASSERT_GE(shownAt, 0) << "no result screen";
  EXPECT_LE(shownAt - fellAt, 48) << "the result took longer than 0.8 s";
  EXPECT_EQ(button, "TRY AGAIN");
  EXPECT_EQ(groom, WeddingResultPanel::kFellText);
  ASSERT_GE(playingAgainAt, 0) << "one tap did not start the level again";
  EXPECT_LE(playingAgainAt - tappedAt, 30);
  EXPECT_EQ(levelAfter, 3);
}

// A copy of the content with the groom's wish set to `wish`.
fs::path ContentWithWish(const TempDir& dir, int wish) {
  const fs::path content = dir / "content";
  fs::copy(fs::path(LV_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  const fs::path settings = content / "settings" / "game_settings.json";
  std::ifstream in(settings);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The pattern must spell the key exactly as the settings file does; without a match the text
  // comes back unchanged and the wish keeps its old value.
  text = std::regex_replace(text, std::regex("\"MinBridalVeilLenghtToHappy\": *[0-9]+"),
                            "\"MinBridalVeilLenghtToHappy\": " + std::to_string(wish));
  std::ofstream(settings) << text;
  return content;
}

struct GroomCase {
  const char* name;
  int wish;
  bool happy;
};

class ResultTextTest : public ::testing::TestWithParam<GroomCase> {};

TEST_P(ResultTextTest, AHappyAndASadGroomEndDifferently) {
  LevelRun run(1);
  run.session.options.contentDir = ContentWithWish(run.dir, GetParam().wish);
  std::string groom, bonus;
  int scoreAtWin = -1, scoreShown = -1, paid = -1;
  run.session.onFrame = [&](Engine& engine) {
    LevelManager* level = LevelManager::Instance();
    if (!level || level->LevelState() != LevelStateType::Won) return true;
    // Taken once, on the first won frame, as the base that the bonus is measured against.
    if (scoreAtWin < 0) scoreAtWin = ScoreManager::Instance()->Score();
    if (SceneObject* text = Named(engine, "GroomText")) groom = text->GetComponent<TextLabel>()->text;
    if (SceneObject* text = Named(engine, "BonusText")) bonus = text->GetComponent<TextLabel>()->text;
    if (WeddingResultPanel* panel = engine.FindObjectOfType<WeddingResultPanel>()) paid = panel->LastBonus();
    scoreShown = ScoreManager::Instance()->Score();
    // A happy run ends when the bonus text appears or the score moves. A sad one has neither to
    // wait for, so it ends as soon as the groom's text is filled in.
    return bonus.empty() && scoreShown == scoreAtWin && level->LevelState() == LevelStateType::Won &&
           engine.GetTime().GameTime() < 600 && (GetParam().happy || groom.empty());
  };
  run.session.Run();
  if (GetParam().happy) {
    EXPECT_EQ(groom, WeddingResultPanel::kHappyText);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(bonus, "WEDDING BONUS +" + std::to_string(paid));
    EXPECT_EQ(scoreShown, scoreAtWin + paid) << "the bonus counts into the score";
  } else {
    EXPECT_EQ(groom, WeddingResultPanel::kSadText);
    // `paid` starts at -1, so 0 also proves that the result panel was found.
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(scoreShown, scoreAtWin);
  }
}

// The progress test puts level 1's wish at 10 of 11, so 3 is well within reach and 12 lies beyond
// the full count.
INSTANTIATE_TEST_SUITE_P(Grooms, ResultTextTest,
                         ::testing::Values(GroomCase{"Happy", 3, true}, GroomCase{"Sad", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lv::e2e

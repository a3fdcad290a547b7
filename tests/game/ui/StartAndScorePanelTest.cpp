// StartPanel starts the level on the first touch; ScorePanel shows the score and best score
// at once when enabled and counts to later values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StartPanel.h"

namespace lv {
namespace {

TEST(StartPanelTest, FirstTouchStartsTheLevelOnce) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  LevelManager& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = canvas.CreateChild("InputPanel");
  // Stretched over the whole canvas, the panel receives the touch at (10, 10).
  panel.AddComponent<UIRect>().Stretch();
  panel.AddComponent<UIImage>();
  panel.AddComponent<InputPanel>();
  engine.CreateObject("InputManager").AddComponent<InputManager>();
  engine.CreateObject("Start").AddComponent<StartPanel>();
  int starts = 0;
  // The subscription must be kept in a variable: the handler goes away with it, and starts would
  // stay at 0.
  const Subscription startsListener = manager.OnLevelStart.Subscribe(&starts, [&] { ++starts; });
  // This frame runs before any touch and shows that the level does not start by itself.
  engine.Tick(0.01f);
  ASSERT_EQ(manager.LevelState(), LevelStateType::NotPlaying);

  Input& input = Input::Of(engine);
  // Press and release both fall between two ticks, so a tap shorter than a frame must still start
  // the level.
  input.PressTouch(0, {10, 10});
  input.ReleaseTouch(0);
  engine.Tick(0.01f);
  EXPECT_EQ(manager.LevelState(), LevelStateType::Playing);
  input.PressTouch(0, {10, 10});  // the panel is still there while its screen fades out
  input.ReleaseTouch(0);
  engine.Tick(0.01f);
  EXPECT_EQ(starts, 1);
  Log::SetConsoleEnabled(true);
}

class ScorePanelTest : public ::testing::Test {
 protected:
  ScorePanelTest() {
    scores = &engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // Set before the panel exists. It is also the best score, which stays at 7 when a test later
    // sets a lower score.
    scores->SetScore(7);
    SceneObject& o = engine.CreateObject("ScorePanel");
    // Kept inactive so that both labels are assigned before the panel is first enabled. Each test
    // switches it on itself, after setting the score and options it needs.
    o.SetActive(false);
    panel = &o.AddComponent<ScorePanel>();
    scoreText = &o.CreateChild("Score").AddComponent<TextLabel>();
    bestText = &o.CreateChild("Best").AddComponent<TextLabel>();
    panel->ScoreText = scoreText;
    panel->BestScoreText = bestText;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine.Tick(0.01f);
  }

  Engine engine;
  ScoreManager* scores = nullptr;
  ScorePanel* panel = nullptr;
  TextLabel* scoreText = nullptr;
  TextLabel* bestText = nullptr;
};

TEST_F(ScorePanelTest, EnablingShowsTheNumbersAtOnce) {
  // No tick follows: the labels must be right as soon as the panel is active, without counting up
  // from 0.
  panel->Owner().SetActive(true);
  EXPECT_EQ(scoreText->text, "7");
  EXPECT_EQ(bestText->text, "Best: 7");
}

TEST_F(ScorePanelTest, ChangesCountThroughWholeNumbersInTheTweenDuration) {
  // Only the score drops to 0. The best stays at 7, so the two labels count to 25 from different
  // numbers.
  scores->SetScore(0);
  panel->Owner().SetActive(true);
  scores->SetScore(25);
  Run(0.1f);
  const int midway = panel->ShownScore();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 25);
  EXPECT_EQ(scoreText->text, std::to_string(midway));
  Run(0.21f);
  EXPECT_EQ(scoreText->text, "25");
  EXPECT_EQ(bestText->text, "Best: 25");
}

TEST_F(ScorePanelTest, ChangeDuringACountRestartsFromTheShownNumber) {
  scores->SetScore(0);
  panel->Owner().SetActive(true);
  scores->SetScore(100);
  Run(0.1f);
  const int shown = panel->ShownScore();
  scores->SetScore(200);
  // A frame of no length updates the new count without moving it on, which shows the number it
  // starts from.
  engine.Tick(0.0f);
  EXPECT_EQ(panel->ShownScore(), shown) << "the new count starts where the old one stood";
  // By now 0.35 s have passed since the first change, enough to finish a count that had not been
  // restarted.
  Run(0.25f);
  EXPECT_LT(panel->ShownScore(), 200) << "and lasts the full duration";
  Run(0.06f);
  EXPECT_EQ(panel->ShownScore(), 200);
}

TEST_F(ScorePanelTest, WithoutTweensAScoreChangeRewritesBothLabels) {
  panel->tweenScore = false;
  panel->updateBestScore = false;
  panel->Owner().SetActive(true);
  // A score of 3 does not beat the best of 7, so only a rewrite of the label can remove this text.
  bestText->text = "stale";
  scores->SetScore(3);
  EXPECT_EQ(scoreText->text, "3");
  EXPECT_EQ(bestText->text, "Best: 7");
}

// Counts blend whole numbers exactly: a float would end a few off above 2^24.
class ScorePanelEndTest : public ScorePanelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ScorePanelEndTest, ACountEndsOnTheExactScore) {
  const auto [from, to] = GetParam();
  scores->SetScore(from);
  panel->Owner().SetActive(true);
  scores->SetScore(to);
  // Part of the way through, the number must lie between the two ends. A difference that
  // overflowed int would throw it outside them.
  Run(0.15f);
  const long long shown = panel->ShownScore();
  EXPECT_GE(shown, std::min<long long>(from, to));
  EXPECT_LE(shown, std::max<long long>(from, to));
  Run(0.2f);
  EXPECT_EQ(panel->ShownScore(), to);
  EXPECT_EQ(scoreText->text, std::to_string(to));
}

// As a float, 16777219 would become 16777220. The pair from the largest to the smallest int
// differs by 4294967295, more than an int holds. The smallest is written as a subtraction because
// 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(Scores, ScorePanelEndTest,
                         ::testing::Values(std::pair{0, 25}, std::pair{16777216, 16777219}, std::pair{0, 2147483647},
                                           std::pair{2147483647, -2147483647 - 1}, std::pair{-5, 2000000001}),
                         [](const auto& info) {
                           // Widened before the sign is changed, because the smallest int has no
                           // positive counterpart. A minus sign is not allowed in a test name,
                           // hence the word.
                           auto name = [](int v) { return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -(long long)v : v); };
                           return "From" + name(info.param.first) + "To" + name(info.param.second);
                         });

TEST_F(ScorePanelTest, ALabelIsFormattedOnlyWhenItsNumberChanges) {
  scores->SetScore(0);
  panel->Owner().SetActive(true);
  scores->SetScore(2);  // three numbers over the eighteen frames of the count
  int rewrites = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // The marker text is put back before each frame, so any write to the label shows, even one
    // that repeats the same number.
    scoreText->text = "untouched";
    engine.Tick(0.01f);
    if (scoreText->text != "untouched") ++rewrites;
  }
  // The 0 was written when the panel was enabled, before the loop, so it is not among them.
  EXPECT_EQ(rewrites, 2) << "1 and 2, each once";
  EXPECT_EQ(panel->ShownScore(), 2);
}

}  // namespace
}  // namespace lv

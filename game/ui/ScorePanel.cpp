/*
 * Shows the score manager's two numbers, either at once or by counting. A change event leads to
 * UpdateScore or UpdateBestScore, which hands a Counter to Count; its tween then writes each step
 * through SetScore or SetBestScore. Those two setters are the only places that touch the labels.
 */
#include "game/ui/ScorePanel.h"

#include <cmath>

#include "engine/tween/TweenShortcuts.h"
#include "game/core/CompositeFormat.h"
#include "game/level/PlayMoments.h"
#include "game/level/ScoreManager.h"

namespace lv {

void ScorePanel::SetScore(int value) {
  // The flag lets the first write through even when the value equals the initial 0; otherwise a
  // score of 0 would never reach the label.
  if (scoreWritten_ && value == score) return;
  // Neither the first write nor a falling number counts as a step.
  if (scoreWritten_ && value > score) PlayMoments::Of(GetEngine()).CountStep(value);
  score = value;
  scoreWritten_ = true;
  const FormatArg args[] = {value};  // on the stack: a count-up writes this every frame
  if (ScoreText) ScoreText->text = FormatComposite(ScoreTextFormat, args);
}

void ScorePanel::SetBestScore(int value) {
  if (bestScoreWritten_ && value == bestScore) return;
  bestScore = value;
  bestScoreWritten_ = true;
  const FormatArg args[] = {value};
  if (BestScoreText) BestScoreText->text = FormatComposite(BestScoreTextFormat, args);
}

void ScorePanel::SetBothNow() {
  const ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  SetScore(manager->Score());
  SetBestScore(manager->BestScore());
}

void ScorePanel::Count(Counter& counter, int shown, int target, void (ScorePanel::*write)(int)) {
  // Starting from the number on display keeps an interrupted count smooth: stopped at 150 on its
  // way to 200, it goes on from 150 to the new target.
  counter.from = shown;
  counter.to = target;
  if (counter.tween.IsActive()) {
    counter.tween.ChangeValues<float>(0, 1, scoreTweenDuration).Restart();
    return;
  }
  Counter* c = &counter;
  counter.tween = TweenFloat(Ref<Object>(this), 0, 1, scoreTweenDuration, [this, c, write](float share) {
    // From 10 to 25 at share 0.5 the step is 7.5, rounded to 8, so 18 is shown. Share 1 gives
    // exactly `to`.
    const long long step = std::llround(static_cast<double>(c->to - c->from) * share);
    (this->*write)(static_cast<int>(c->from + step));
  });
  // A finished tween is kept, so the next count can restart it above instead of creating another.
  counter.tween.SetAutoKill(false);
}

void ScorePanel::UpdateScore() {
  const ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  if (!tweenScore) {
    SetBothNow();
    return;
  }
  Count(scoreTweener, score, manager->Score(), &ScorePanel::SetScore);
}

void ScorePanel::UpdateBestScore() {
  const ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  if (!tweenScore) {
    SetBothNow();
    return;
  }
  Count(bestScoreTweener, bestScore, manager->BestScore(), &ScorePanel::SetBestScore);
}

void ScorePanel::OnEnabled() {
  ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  if (updateScore) {
    SetScore(manager->Score());
    manager->OnScoreChange.Subscribe(this, &ScorePanel::OnScoreChange);
  }
  if (updateBestScore) {
    SetBestScore(manager->BestScore());
    manager->OnBestScoreChange.Subscribe(this, &ScorePanel::OnBestScoreChange);
  }
}

void ScorePanel::OnDisabled() {
  ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  // The flags must not change while the panel is enabled, or a subscription made in OnEnabled
  // would be left behind.
  if (updateScore) manager->OnScoreChange.Unsubscribe(this, &ScorePanel::OnScoreChange);
  if (updateBestScore) manager->OnBestScoreChange.Unsubscribe(this, &ScorePanel::OnBestScoreChange);
}

}  // namespace lv

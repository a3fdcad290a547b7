#include "game/ui/ScorePanel.h"

#include "engine/tween/TweenShortcuts.h"
#include "game/core/CompositeFormat.h"
#include "game/level/PlayMoments.h"
#include "game/level/ScoreManager.h"

namespace lv {

void ScorePanel::SetScore(int value) {
  if (value > score) PlayMoments::Of(GetEngine()).OnCountStep.Raise(value);
  score = value;
  if (ScoreText) ScoreText->text = FormatComposite(ScoreTextFormat, {value});
}

void ScorePanel::SetBestScore(int value) {
  bestScore = value;
  if (BestScoreText) BestScoreText->text = FormatComposite(BestScoreTextFormat, {value});
}

void ScorePanel::SetBothNow() {
  const ScoreManager* manager = ScoreManager::Instance();
  if (!manager) return;
  SetScore(manager->Score());
  SetBestScore(manager->BestScore());
}

void ScorePanel::Count(TweenHandle& tweener, int shown, int target, void (ScorePanel::*write)(int)) {
  if (tweener.IsActive()) {
    tweener.ChangeValues<int>(shown, target, scoreTweenDuration).Restart();
    return;
  }
  tweener = TweenInt(Ref<Object>(this), shown, target, scoreTweenDuration, [this, write](int v) { (this->*write)(v); });
  tweener.SetAutoKill(false);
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
  if (updateScore) manager->OnScoreChange.Unsubscribe(this, &ScorePanel::OnScoreChange);
  if (updateBestScore) manager->OnBestScoreChange.Unsubscribe(this, &ScorePanel::OnBestScoreChange);
}

}  // namespace lv

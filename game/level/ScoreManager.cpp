/*
 * A score write raises OnScoreChange, whose first listener compares the score with the best and
 * passes a higher one to SetBestScore.
 */
#include "game/level/ScoreManager.h"

#include "engine/core/Engine.h"

namespace lv {

void ScoreManager::OnCreate() {
  SceneSingleton::OnCreate();
  OnScoreChange.Clear();
  OnScoreChange.Subscribe(this, &ScoreManager::CheckBestScore);
  // On a new object bestScore is still 0, so a missing stored value changes and raises nothing.
  SetBestScore(GetEngine().Prefs().GetInt(kBestScoreKey, 0));
}

void ScoreManager::SetScore(int value) {
  score = value;
  OnScoreChange.Raise();
}

void ScoreManager::SetBestScore(int value) {
  if (value <= bestScore) return;
  bestScore = value;
  GetEngine().Prefs().SetInt(kBestScoreKey, value);
  OnBestScoreChange.Raise();
}

void ScoreManager::CheckBestScore() {
  if (score > bestScore) SetBestScore(score);
}

}  // namespace lv

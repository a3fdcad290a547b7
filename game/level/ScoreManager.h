#pragma once
// ScoreManager: the score, carried from level to level, and the best score, kept in the
// preference store under "BestScore". Raising the score past the best raises the best.

#include <string>

#include "engine/core/Event.h"
#include "game/core/SceneSingleton.h"

namespace lv {

class ScoreManager : public SceneSingleton<ScoreManager> {
 public:
  static inline const std::string kBestScoreKey = "BestScore";

  /// Raised after every write of the score; the best-score check runs first. The creation
  /// step resets this list to that check alone.
  Event<ScoreManager> OnScoreChange;
  /// Raised after the best score rises.
  Event<ScoreManager> OnBestScoreChange;

  int Score() const { return score; }
  void SetScore(int value);
  int BestScore() const { return bestScore; }
  /// Takes only a higher value: stores it, writes "BestScore", raises OnBestScoreChange.
  void SetBestScore(int value);

  void OnCreate() override;

 private:
  void CheckBestScore();

  int score = 0;
  int bestScore = 0;
};

}  // namespace lv

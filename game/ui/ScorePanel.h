#pragma once
// ScorePanel: shows the score and the best score of the score manager in two labels and,
// by default, counts the shown numbers to new values with a short tween. A label is
// formatted again only when the number it shows changes, and a count always ends on the
// exact number, however large.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"

namespace lv {

class ScorePanel : public Component {
 public:
  bool updateScore = true;          ///< follow the score
  bool updateBestScore = true;      ///< follow the best score
  bool tweenScore = true;           ///< count to new values instead of jumping
  float scoreTweenDuration = 0.3f;  ///< seconds of each count
  Ref<TextLabel> ScoreText;
  std::string ScoreTextFormat = "{0}";
  Ref<TextLabel> BestScoreText;
  std::string BestScoreTextFormat = "Best: {0}";

  /// Brings the shown score to the score manager's.
  void UpdateScore();
  /// Brings the shown best score to the score manager's.
  void UpdateBestScore();
  void OnScoreChange() { UpdateScore(); }
  void OnBestScoreChange() { UpdateBestScore(); }

  /// The numbers shown now.
  int ShownScore() const { return score; }
  int ShownBestScore() const { return bestScore; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  /// One counted number: the tween runs a share 0..1 of the way from `from` to `to`, so
  /// the whole numbers are blended exactly instead of through a float.
  struct Counter {
    TweenHandle tween;
    long long from = 0;
    long long to = 0;
  };

  void SetScore(int value);
  void SetBestScore(int value);
  /// Both numbers at once, without counting.
  void SetBothNow();
  /// Counts from `shown` to `target`, writing through `write`; reuses the counter's tween.
  void Count(Counter& counter, int shown, int target, void (ScorePanel::*write)(int));

  int score = 0;
  int bestScore = 0;
  bool scoreWritten_ = false;
  bool bestScoreWritten_ = false;
  Counter scoreTweener;
  Counter bestScoreTweener;
};

}  // namespace lv

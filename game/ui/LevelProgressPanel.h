#pragma once
// LevelProgressPanel: on the in-play screen, the current and next level numbers and the
// progress through the level on a fill, stage or race slider; in development builds two
// buttons jump to the previous or the next level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIButton.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/StageProgressSlider.h"

namespace lv {

class LevelProgressPanel : public Component {
 public:
  enum class ProgressSliderType { Stage = 0, Fill = 1, Race = 2 };

  /// The panel created last.
  static LevelProgressPanel* Instance() { return instance.Get(); }

  ProgressSliderType progressSliderType = ProgressSliderType::Fill;
  Ref<StageProgressSlider> stageProgressSlider;
  Ref<FillProgressSlider> fillProgressSlider;
  Ref<RaceProgressSlider> raceProgressSlider;
  Ref<TextLabel> currentLevelIndicator;
  Ref<TextLabel> nextLevelIndicator;
  Ref<UIButton> previousLevelButtonDEBUG;
  Ref<UIButton> nextLevelButtonDEBUG;

  ProgressSliderType _ProgressSliderType() const { return progressSliderType; }

  /// The selected slider's value: a fraction for Fill and Race, a whole percentage for Stage.
  float Fill() const;
  /// Stage and Fill show the fraction; Race only stores it.
  void SetFill(float value);
  void FillFromLevelManager();
  void ResetIndicators();
  /// Development builds only: the next level, restarted.
  void OnNextLevelClick();
  /// Development builds only: the previous level, restarted.
  void OnPreviousLevelClick();
  /// Forwarded to the race slider when this panel is a race panel.
  void RegisterRaceIndicator(int playerIndex, Color playerColor, float progress);
  void UpdateRaceIndicatorProgress(int playerIndex, float progress);
  void DisableRaceIndicator(int index);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static void RegisterReset();
  static inline Ref<LevelProgressPanel> instance;
};

}  // namespace lv

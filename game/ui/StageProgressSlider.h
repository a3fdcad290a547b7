#pragma once
// StageProgressSlider: a row of stage marks; mark i fills once the progress passes
// (i + 1) shares of 100 / stagesCount percent. Marks fill but never empty until the next
// level initialisation.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/ProgressSliderBase.h"
#include "game/ui/StageIndicatorBehaviour.h"

namespace lv {

class StageProgressSlider : public ProgressSliderBase {
 public:
  int stagesCount = 3;
  float markFillTime = 0.25f;  ///< seconds of a mark's fill or empty animation
  std::vector<Ref<StageIndicatorBehaviour>> indicators;  ///< the marks in use, left to right

  int StagesCount() const { return stagesCount; }
  /// The progress as a whole percentage.
  int Fill() const { return fill; }
  /// Takes a fraction: stored as a percentage rounded half to even, then marks complete stages.
  void SetFill(float value);
  void OnProgressChanged(bool immediate);
  /// 100 / stagesCount in whole numbers, 0 without stages.
  int GetFillStep() const;
  void SetStages(int newStagesCount);
  /// Takes the stagesCount leftmost marks below the slider, empties them and hides the rest.
  void Initialize() override;

 private:
  int fill = 0;
};

}  // namespace lv

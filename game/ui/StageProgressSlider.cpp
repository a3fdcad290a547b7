/*
 * Turns a progress percentage into a number of completed stage marks. Initialize sorts the marks
 * by their place on screen, keeps the first stagesCount and empties them; OnProgressChanged then
 * fills the ones that the progress has reached. SetStages runs both, so a new stage count shows
 * the percentage already stored.
 */
#include "game/ui/StageProgressSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace lv {

namespace {

// Left to right on screen: UI elements are placed by their rectangle, anything else by its
// world position.
float HorizontalPlace(const StageIndicatorBehaviour& mark) {
  if (const UIRect* rect = mark.GetComponent<UIRect>()) return rect->GetScreenRect().Center().x;
  return mark.Owner().Position().x;
}

}  // namespace

// For example 0.125 gives 12.5 and is stored as 12; values outside 0 to 1 are clamped first.
void StageProgressSlider::SetFill(float value) {
  // nearbyint rounds an exact half to the even neighbour under the default rounding mode.
  fill = static_cast<int>(std::nearbyint(math::Clamp01(value) * 100));
  OnProgressChanged(false);
}

int StageProgressSlider::GetFillStep() const { return stagesCount == 0 ? 0 : 100 / stagesCount; }

void StageProgressSlider::OnProgressChanged(bool) {
  const int step = GetFillStep();
  // With 3 stages the step is 33, so 32 completes none, 66 two and 99 three. With 30 stages the
  // step is 3 and 100 gives 33, which is why the loop is also bounded by the list.
  const int completed = step == 0 ? 0 : fill / step;
  if (completed <= 0) return;
  for (int i = 0; i < completed && i < static_cast<int>(indicators.size()); ++i) {
    if (indicators[i]) indicators[i]->UpdateFillValue(1, markFillTime, false);
  }
}

void StageProgressSlider::SetStages(int newStagesCount) {
  stagesCount = newStagesCount;
  Initialize();
  OnProgressChanged(true);
}

void StageProgressSlider::Initialize() {
  std::vector<StageIndicatorBehaviour*> marks = Owner().GetComponentsInChildren<StageIndicatorBehaviour>(true);
  std::stable_sort(marks.begin(), marks.end(), [](const StageIndicatorBehaviour* a, const StageIndicatorBehaviour* b) {
    return HorizontalPlace(*a) < HorizontalPlace(*b);
  });
  indicators.assign(marks.begin(), marks.end());
  // Going backwards, an erase shifts only marks that were already handled.
  for (int i = static_cast<int>(indicators.size()) - 1; i >= 0; --i) {
    StageIndicatorBehaviour* mark = indicators[i].Get();
    if (i < stagesCount) {
      // Activation comes before the fill, because a mark's OnEnabled kills its running fill tween.
      if (!mark->Owner().ActiveSelf()) mark->Owner().SetActive(true);
      mark->UpdateFillValue(0, markFillTime, false);
    } else {
      mark->Owner().SetActive(false);
      indicators.erase(indicators.begin() + i);
    }
  }
}

}  // namespace lv

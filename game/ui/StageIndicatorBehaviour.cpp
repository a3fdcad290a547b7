#include "game/ui/StageIndicatorBehaviour.h"

#include "engine/ui/UITweens.h"

namespace lv {

void StageIndicatorBehaviour::OnEnabled() {
  if (!stageCompletionMark) return;
  fillTween_.Kill();
  stageCompletionMark->SetFillAmount(0);
  stageCompletionMark->SetEnabled(false);
}

void StageIndicatorBehaviour::UpdateFillValue(float fillValue, float timeToFill, bool) {
  if (!stageCompletionMark) return;
  if (!stageCompletionMark->Enabled()) stageCompletionMark->SetEnabled(true);
  // Progress is written every frame: a fill already on its way to the same value goes on,
  // instead of restarting and never arriving.
  if (fillTween_.IsPlaying() && fillTarget_ == fillValue) return;
  fillTween_.Kill();
  fillTarget_ = fillValue;
  fillTween_ = TweenFillAmount(*stageCompletionMark, fillValue, timeToFill);
}

}  // namespace lv

/*
 * Limits progress before storing it, so 1.3 is kept as 1.
 */
#include "engine/ui/ProgressRing.h"

namespace lv {

void ProgressRing::SetProgress(float progress) { progress_ = math::Clamp01(progress); }

}  // namespace lv

/*
 * Clamps the fill fraction on entry, so 1.3 is stored as 1.
 */
#include "engine/ui/UIImage.h"

namespace lv {

void UIImage::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

}  // namespace lv

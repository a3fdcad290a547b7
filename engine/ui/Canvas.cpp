/*
 * Sizes a UI tree against the screen and flattens it into a list that UIEventSystem walks from the
 * back to find the top-most hit. Enabling registers the canvas there and disabling withdraws it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"

namespace lv {

float Canvas::ScaleFactor() const {
  const Input& input = Input::Of(GetEngine());
  // A zero or negative reference size counts as 1, which keeps the divisions and logarithms below
  // defined.
  const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1;
  const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1;
  const float logW = std::log(static_cast<float>(input.ScreenWidth()) / refW);
  const float logH = std::log(static_cast<float>(input.ScreenHeight()) / refH);
  return std::exp(logW + (logH - logW) * math::Clamp01(matchWidthOrHeight));
}

ScreenRect Canvas::GetScreenRect() const {
  return ScreenRect{Vec2{0}, Input::Of(GetEngine()).ScreenSize()};
}

void Canvas::CollectDrawList(std::vector<UIRect*>& out) const {
  out.clear();
  // Pre-order, depth first, without recursion: parents before children, siblings in order.
  std::vector<const SceneObject*>& stack = walk_;
  stack.assign(1, &Owner());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    // Skipping here drops the whole subtree, since its children are never pushed.
    if (!o->ActiveInHierarchy()) continue;
    if (UIRect* rect = o->GetComponent<UIRect>()) out.push_back(rect);
    const auto& children = o->Children();
    // Pushed last to first because the stack pops the newest: for children A, B, A and its
    // descendants come out before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}

void Canvas::OnEnabled() { UIEventSystem::Of(GetEngine()).AddCanvas(*this); }

void Canvas::OnDisabled() {
  // Without the service there is no list to leave.
  if (auto* events = GetEngine().FindService<UIEventSystem>()) events->RemoveCanvas(*this);
}

}  // namespace lv

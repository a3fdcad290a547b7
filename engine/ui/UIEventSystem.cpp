#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/SmallList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace lv {

namespace {

// The nearest object from `hit` upwards with an active, enabled component implementing H.
template <class H>
SceneObject* HandlerTarget(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
  }
  return nullptr;
}

// Calls `call` on every active, enabled component of `target` implementing H. Components
// are gathered first (in place: a drag delivers an event every frame): a handler may add
// or remove components.
template <class H, class F>
void Deliver(const Ref<SceneObject>& target, F&& call) {
  SceneObject* o = target.Get();
  if (!o) return;
  SmallList<Ref<Component>, 8> receivers;
  for (const auto& c : o->Components()) {
    if (dynamic_cast<H*>(c.get())) receivers.Add(c.get());
  }
  for (size_t i = 0; i < receivers.Size(); ++i) {
    Component* c = receivers[i].Get();
    if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

bool TakesInput(const UIRect& rect) {
  const SceneObject& o = rect.Owner();
  const UIGraphic* graphic = nullptr;
  for (const auto& c : o.Components()) {
    auto* g = dynamic_cast<const UIGraphic*>(c.get());
    if (g && g->IsActiveAndEnabled() && g->raycastTarget) {
      graphic = g;
      break;
    }
  }
  return graphic && UIGroup::AllowsInput(o);
}

}  // namespace

UIEventSystem::UIEventSystem(Engine& engine)
    : engine_(engine), pointer_(Input::Of(engine_).OnPointer.Subscribe(this, &UIEventSystem::OnPointer)) {}

void UIEventSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UIEventSystem::Canvases() const {
  std::vector<Canvas*> out;
  Canvases(out);
  return out;
}

void UIEventSystem::Canvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& c : canvases_) {
    if (c && c->IsActiveAndEnabled()) out.push_back(c.Get());
  }
  // An insertion sort: stable like std::stable_sort, without its buffer (a few canvases).
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* canvas = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortOrder > canvas->sortOrder; --j) out[j] = out[j - 1];
    out[j] = canvas;
  }
}

SceneObject* UIEventSystem::HitTest(Vec2 position) const {
  std::vector<Canvas*>& canvases = scratchCanvases_;
  Canvases(canvases);
  // Top-most first: the last canvas, and in it the last element drawn.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    (*canvas)->CollectDrawList(scratch_);
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
      if (TakesInput(**it) && (*it)->GetScreenRect().Contains(position)) return &(*it)->Owner();
    }
  }
  return nullptr;
}

void UIEventSystem::OnPointer(const PointerInput& input) {
  PointerEventData data;
  data.pointerId = input.pointerId;
  data.position = input.position;

  switch (input.action) {
    case PointerAction::Press: {
      SceneObject* hit = HitTest(input.position);
      if (!hit) {
        pointers_.erase(input.pointerId);
        return;
      }
      PointerState& state = pointers_[input.pointerId];
      state = PointerState{};
      state.downTarget = HandlerTarget<IPointerDownHandler>(hit);
      state.upTarget = HandlerTarget<IPointerUpHandler>(hit);
      state.clickTarget = HandlerTarget<IPointerClickHandler>(hit);
      state.dragTarget = HandlerTarget<IDragHandler>(hit);
      state.pressPosition = input.position;
      state.lastDragPosition = input.position;
      data.pressPosition = input.position;
      data.hit = hit;
      const Ref<SceneObject> target = state.downTarget;
      Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
      return;
    }
    case PointerAction::Move:
      DragTo(input.pointerId, input.position);
      return;
    case PointerAction::Release: {
      // A release away from the press is motion the platform did not report as a move
      // (a fast swipe within one frame): it drags first, so no displacement is lost.
      DragTo(input.pointerId, input.position);
      auto it = pointers_.find(input.pointerId);
      if (it == pointers_.end()) return;
      const PointerState state = it->second;
      pointers_.erase(it);
      data.pressPosition = state.pressPosition;
      data.dragging = state.dragging;
      // The motion up to the release went out as drags just above; end-drag reports none.
      if (state.dragging) Deliver<IEndDragHandler>(state.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
      SceneObject* hit = HitTest(input.position);
      data.hit = hit;
      Deliver<IPointerUpHandler>(state.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (state.clickTarget && hit && HandlerTarget<IPointerClickHandler>(hit) == state.clickTarget.Get()) {
        Deliver<IPointerClickHandler>(state.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      }
      return;
    }
  }
}

void UIEventSystem::DragTo(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.dragTarget) return;
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.pressPosition = it->second.pressPosition;
  data.dragging = true;
  if (!it->second.dragging) {
    if (glm::length(position - it->second.pressPosition) <= dragThreshold) return;
    it->second.dragging = true;
    const Ref<SceneObject> target = it->second.dragTarget;
    Deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Handlers may feed events or tear the target down; look the state up again.
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
  }
  data.delta = position - it->second.lastDragPosition;
  // A release where the last move left off has nothing more to report.
  if (data.delta == Vec2{0}) return;
  it->second.lastDragPosition = position;
  const Ref<SceneObject> target = it->second.dragTarget;
  Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

}  // namespace lv

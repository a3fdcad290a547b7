#pragma once
// UIEventSystem: turns the pointer events of Input into UI events, at the input stage.
//
// Press: the pointer hits the top-most element under it that takes input (active, a
// graphic with raycastTarget, every group above it interactable and blocking input; top-
// most = last in draw order). From the hit object upwards, the nearest object with a
// handler of each kind becomes the target of that kind for this press. Pointer-down goes
// to its target at once.
// Move: once the pointer is more than `dragThreshold` pixels from where it was pressed,
// begin-drag and then drag go to the drag target; later moves raise drag. Each drag event
// carries the displacement since the previous drag event (since the press for the first
// one, so no motion is lost to the threshold).
// Release: first treated as a move to the release position, then end-drag (when dragging), pointer-up to the press's up target, and a click to
// the press's click target when the release hits an element whose nearest click target is
// the same object.
// Every component on the target object that implements the interface and is active and
// enabled receives the event, in component order.

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace lv {

class Canvas;
class UIRect;

class UIEventSystem : public EngineService {
 public:
  explicit UIEventSystem(Engine& engine);

  static UIEventSystem& Of(Engine& engine) { return engine.Service<UIEventSystem>(); }

  float dragThreshold = 5;  ///< screen pixels a press must travel before it drags

  /// The enabled canvases, in draw order.
  std::vector<Canvas*> Canvases() const;
  /// The same into `out` (cleared first), so that a caller each frame can reuse its list.
  void Canvases(std::vector<Canvas*>& out) const;
  /// The element that a pointer at `position` would hit, or null.
  SceneObject* HitTest(Vec2 position) const;
  /// True when a pointer is held over an element or dragging.
  bool IsPointerHeld(int pointerId) const { return pointers_.count(pointerId) != 0; }

 private:
  friend class Canvas;
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void OnPointer(const PointerInput& input);
  /// Begin-drag (past the threshold) and drag for a pointer now at `position`.
  void DragTo(int pointerId, Vec2 position);

  struct PointerState {
    Ref<SceneObject> downTarget, upTarget, clickTarget, dragTarget;
    Vec2 pressPosition{0};
    Vec2 lastDragPosition{0};
    bool dragging = false;
  };

  Engine& engine_;
  Subscription pointer_;
  std::vector<Ref<Canvas>> canvases_;
  std::map<int, PointerState> pointers_;
  mutable std::vector<UIRect*> scratch_;
  mutable std::vector<Canvas*> scratchCanvases_;
};

}  // namespace lv

#pragma once
// The pointer and drag handler interfaces a component implements to receive events from
// the UI event system, and the event record handed to them.

#include "engine/core/Math.h"

namespace lv {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0};       ///< screen pixels, now
  Vec2 pressPosition{0};  ///< screen pixels, at the press
  Vec2 delta{0};          ///< screen pixels since the previous drag event (the press, for the first)
  SceneObject* hit = nullptr;  ///< the element under the pointer, if any
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace lv

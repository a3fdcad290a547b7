/*
 * Collects pointer events and turns them into touch and mouse state once per input stage. The
 * feeding calls only append to queue_; Process, subscribed to the engine's InputStage, first ages
 * the touch list, then applies and raises the queued events one by one. Readers therefore see a
 * fed event only once a stage has run. SetScreen bypasses the queue and takes effect at once.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace lv {

Input::Input(Engine& engine) : engine_(engine), stage_(engine_.InputStage.Subscribe(this, &Input::Process)) {}

void Input::PressTouch(int fingerId, Vec2 position) { Queue(fingerId, PointerAction::Press, position); }
void Input::MoveTouch(int fingerId, Vec2 position) { Queue(fingerId, PointerAction::Move, position); }
void Input::ReleaseTouch(int fingerId, Vec2 position) { Queue(fingerId, PointerAction::Release, position); }

void Input::ReleaseTouch(int fingerId) {
  // The last position fed for this finger: a queued event's, else the touch list's.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    // The search runs from the newest event back: after a queued press at (5, 5) and a move to (9,
    // 5), the release lands at (9, 5).
    if (it->pointerId == fingerId) return Queue(fingerId, PointerAction::Release, it->position);
  }
  // A finger that is neither queued nor listed gets no event at all.
  if (Touch* t = FindTouch(fingerId)) Queue(fingerId, PointerAction::Release, t->position);
}

void Input::MoveMouse(Vec2 position) { Queue(kMousePointerId, PointerAction::Move, position); }
void Input::PressMouse(Vec2 position) { Queue(kMousePointerId, PointerAction::Press, position); }
void Input::ReleaseMouse(Vec2 position) { Queue(kMousePointerId, PointerAction::Release, position); }

void Input::SetScreen(int width, int height, float dpi) {
  if (width < 1 || height < 1) {
    Log::Error("Input: screen size " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is not usable; keeping " + std::to_string(width_) + " x " + std::to_string(height_));
  } else {
    width_ = width;
    height_ = height;
  }
  // The test is negated because NaN fails every ordered comparison, so dpi <= 0 would let it
  // through.
  if (!(dpi > 0) || !std::isfinite(dpi)) {
    Log::Warning("Input: the platform reported " + std::to_string(dpi) + " dots per inch; using " +
                 std::to_string(static_cast<int>(kFallbackDpi)) + " for distances in inches");
    dpi_ = 0;
  } else {
    dpi_ = dpi;
  }
}

void Input::Queue(int pointerId, PointerAction action, Vec2 position) {
  queue_.push_back(PointerInput{pointerId, action, position});
}

// The pointer goes into touches_, so it holds only until the list next grows or shrinks.
Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Input::Process() {
  // Touches released during the previous stage leave now; the rest start the frame still.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{0};
  }
  // Handlers may feed new events (the autopilot does); those wait for the next stage.
  processing_.swap(queue_);
  for (const PointerInput& event : processing_) {
    Apply(event);
    OnPointer.Raise(event);
  }
  // Leaves an empty buffer for the next swap to hand to queue_; otherwise these events would come
  // round again.
  processing_.clear();
}

void Input::Apply(const PointerInput& event) {
  if (event.pointerId == kMousePointerId) {
    mousePosition_ = event.position;
    if (event.action == PointerAction::Press) mouseHeld_ = true;
    if (event.action == PointerAction::Release) mouseHeld_ = false;
    return;
  }
  Touch* touch = FindTouch(event.pointerId);
  switch (event.action) {
    case PointerAction::Press:
      if (!touch) {
        touches_.push_back(Touch{event.pointerId, event.position, Vec2{0}, TouchPhase::Began});
      } else {
        *touch = Touch{event.pointerId, event.position, Vec2{0}, TouchPhase::Began};
      }
      break;
    case PointerAction::Move:
      if (touch) {
        // Summed over the stage's events: from x = 10, moves to 14 and then 20 give 4 + 6 = 10.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A finger pressed and moved within one stage still reads as Began.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      }
      break;
    case PointerAction::Release:
      if (touch) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Ended;
      }
      break;
  }
}

}  // namespace lv

#pragma once
// Input: the engine's view of fingers, mouse and screen, fed by the platform layer or, in
// tests and the autopilot, by hand through the very same calls (PressTouch, MoveTouch,
// ReleaseTouch, the mouse calls, SetScreen). Nothing here knows about SDL.
//
// Fed events are queued and applied in order at the frame's input stage, where each one
// updates the touch list and mouse state and is then raised on OnPointer (the UI event
// system listens there). A released touch stays in the list, in phase Ended, until the
// next input stage, so that handlers of the release still read its position.
//
// Screen density: platforms report 0 dots per inch under headless and virtual displays.
// Dpi() then answers kFallbackDpi (160, the baseline density phones are designed at), so
// distances in inches stay finite. The reported value is kept in ReportedDpi().

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace lv {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       ///< screen pixels from the lower-left corner
  Vec2 deltaPosition{0};  ///< movement since the previous input stage
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Press, Move, Release };

/// One pointer event as raised at the input stage.
struct PointerInput {
  int pointerId = 0;  ///< finger id, or Input::kMousePointerId
  PointerAction action = PointerAction::Press;
  Vec2 position{0};   ///< screen pixels
};

class Input : public EngineService {
 public:
  static constexpr int kMousePointerId = -1;
  static constexpr float kFallbackDpi = 160.0f;

  explicit Input(Engine& engine);

  /// The engine's input service (created on first use).
  static Input& Of(Engine& engine) { return engine.Service<Input>(); }

  // ---- feeding (platform layer, tests, autopilot) ---------------------------------------
  void PressTouch(int fingerId, Vec2 position);
  void MoveTouch(int fingerId, Vec2 position);
  void ReleaseTouch(int fingerId, Vec2 position);
  void ReleaseTouch(int fingerId);  ///< at its last position
  void MoveMouse(Vec2 position);
  void PressMouse(Vec2 position);
  void ReleaseMouse(Vec2 position);
  /// Screen size in pixels and the density the platform reports (0 when unknown). Sizes
  /// below 1 pixel are refused with a logged error; a density of 0 or less, or not a
  /// number, selects the fallback density with a logged warning.
  void SetScreen(int width, int height, float dpi);

  // ---- reading --------------------------------------------------------------------------
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  Vec2 MousePosition() const { return mousePosition_; }
  bool MouseHeld() const { return mouseHeld_; }
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  Vec2 ScreenSize() const { return Vec2{static_cast<float>(width_), static_cast<float>(height_)}; }
  /// Dots per inch, never 0: the reported density or kFallbackDpi.
  float Dpi() const { return dpi_ > 0 ? dpi_ : kFallbackDpi; }
  float ReportedDpi() const { return dpi_; }

  /// Each fed event, in order, at the input stage, after the state above took it in.
  Event<Input, const PointerInput&> OnPointer;

 private:
  void Queue(int pointerId, PointerAction action, Vec2 position);
  void Process();
  void Apply(const PointerInput& event);
  Touch* FindTouch(int fingerId);

  Engine& engine_;
  Subscription stage_;
  std::vector<Touch> touches_;
  std::vector<PointerInput> queue_;
  std::vector<PointerInput> processing_;
  Vec2 mousePosition_{0};
  bool mouseHeld_ = false;
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 0;
};

}  // namespace lv

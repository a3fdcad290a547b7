#pragma once
// BackgroundPause: a level in play pauses when the game goes to the background (a call,
// the home button) or the player asks for a pause, and resumes when every such reason has
// let go, so nobody loses a run to a phone call. While it holds the level, game time
// stands still.

#include "engine/core/Component.h"

namespace lv {

class BackgroundPause : public Component {
 public:
  enum class Reason { Background = 1, Player = 2 };

  /// Holds (or lets go of) the level for `reason`. The first hold pauses a level in play;
  /// the last release resumes it, when it was this component that paused it.
  void Hold(Reason reason, bool held);
  bool Holds(Reason reason) const { return (reasons_ & static_cast<int>(reason)) != 0; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnApplicationPause(bool paused);

  int reasons_ = 0;          // the reasons holding, as bits
  bool pausedByUs_ = false;  // a level paused for another reason stays paused on return
  float heldTimeScale_ = 1;  // the time scale to give back on resume
};

}  // namespace lv

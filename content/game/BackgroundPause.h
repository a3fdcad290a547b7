#pragma once
// BackgroundPause: a level in play pauses when the game goes to the background (a call,
// the home button) and resumes when it comes back, so nobody loses a run to a phone call.

#include "engine/core/Component.h"

namespace lv {

class BackgroundPause : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnApplicationPause(bool paused);

  bool pausedByUs_ = false;  // a level paused for another reason stays paused on return
};

}  // namespace lv

#pragma once
// ConfettiBurst: a confetti shower that goes off in front of whatever the main camera
// looks at: made from a template at no particular place, it stands itself a few units
// ahead of the camera, plays its emitters once and removes itself when they are done.

#include "engine/core/Component.h"

namespace lv {

class ConfettiBurst : public Component {
 public:
  float ahead = 4;      ///< units in front of the camera
  float below = 1.2f;   ///< units under the camera's line of sight, so it showers upwards
  float lifetime = 4;   ///< seconds before it removes itself

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float age_ = 0;
};

}  // namespace lv

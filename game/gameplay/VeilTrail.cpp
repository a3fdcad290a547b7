#include "game/gameplay/VeilTrail.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lv {

void VeilTrail::OnAfterFrame() {
  SceneObject* parent = Owner().Parent();
  if (!parent) return;
  // Running, the veil simply rides along: nothing to write, nothing for physics to resync.
  if (!loose_ && !started_) return;
  const Quat rotation = parent->Rotation();
  const Vec3 up = rotation * Vec3(0, 1, 0);
  if (up.y < 0.7f) {
    Owner().SetLocalRotation(Quat(1, 0, 0, 0));
    started_ = false;
    return;
  }
  const Vec3 forward = rotation * Vec3(0, 0, 1);
  const float target = std::atan2(forward.x, forward.z) * math::Rad2Deg;
  if (!loose_) {
    // Back to riding along: straight behind her from now on.
    Owner().SetLocalRotation(Quat(1, 0, 0, 0));
    started_ = false;
    return;
  }
  if (!started_) {
    heading_ = target;
    started_ = true;
  } else {
    const float dt = GetEngine().GetTime().DeltaTime();
    heading_ += math::DeltaAngle(heading_, target) * (1 - std::exp(-followRate * dt));
  }
  Owner().SetRotation(math::AngleAxis(heading_, math::Up));
}

}  // namespace lv

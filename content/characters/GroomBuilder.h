#pragma once
// GroomBuilder: builds the groom who waits at the finish: a primitive figure whose
// animator plays "Happy" or "Sad" and whose limbs follow it procedurally.

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace lv {

/// The groom's animator, on a new object at `position` facing `rotation`.
Animator& BuildGroom(Engine& engine, SceneObject* parent, const Vec3& position, const Quat& rotation);

}  // namespace lv

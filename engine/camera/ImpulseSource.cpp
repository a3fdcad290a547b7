/*
 * Each shorthand scales DefaultVelocity and ends in the vector overload, which passes signal_, set
 * or not, to the CameraBrain service.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"

namespace lv {

void ImpulseSource::GenerateImpulse() { GenerateImpulse(DefaultVelocity * ImpulseStrength); }

void ImpulseSource::GenerateImpulse(float force) { GenerateImpulse(DefaultVelocity * force); }

void ImpulseSource::GenerateImpulse(const Vec3& velocity) {
  GetEngine().Service<CameraBrain>().AddImpulse(signal_, velocity);
}

}  // namespace lv

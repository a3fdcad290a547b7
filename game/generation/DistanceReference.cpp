/*
 * Reads the camera target's position afresh on each call, or none when either link is missing.
 */
#include "game/generation/DistanceReference.h"

#include "game/gameplay/CameraTarget.h"

namespace lv::DistanceReference {

std::optional<Vec3> Position() {
  CameraTarget* target = CameraTarget::Instance();
  if (!target || !target->Target) return std::nullopt;
  return target->Target->Position();
}

}  // namespace lv::DistanceReference

#pragma once
// DistanceReference: the point from which the generation modifiers measure distances, the
// position of the camera target's Target.

#include <optional>

#include "engine/core/Math.h"

namespace lv::DistanceReference {

/// The target's world position; none while there is no camera target or it has no Target.
std::optional<Vec3> Position();

/// The largest distance a modifier accepts.
inline constexpr float _MAX_REASONABLE_DISTANCE = 10000;

}  // namespace lv::DistanceReference

/*
 * Solves a launch by splitting the flight at its apex, then samples the resulting parabola as line
 * segments for a caller's sink.
 */
#include "game/core/KinematicEquations.h"

#include <cmath>
#include <cstdio>

namespace lv {

std::string KinematicEquations::LaunchData::ToString() const {
  char text[160];
  std::snprintf(text, sizeof text, "Initial velocity: (%.2f, %.2f, %.2f) Time: %g", InitialVelocity.x,
                InitialVelocity.y, InitialVelocity.z, TimeToTarget);
  return text;
}

// Adds the climb time to the fall time and spreads the horizontal distance evenly over the sum.
// From (0,0,0) to (4,0,0) with height 1 and gravity -2, both times are 1, so the velocity is (2,
// 2, 0) and the total 2.
KinematicEquations::LaunchData KinematicEquations::CalculateLaunchData(const Vec3& origin, const Vec3& destination,
                                                                       float height, float gravity) {
  const Vec3 displacement{destination.x - origin.x, 0, destination.z - origin.z};
  const float timeUp = std::sqrt(-2 * height / gravity);
  const float timeDown = std::sqrt(2 * (destination.y - origin.y - height) / gravity);
  const float total = timeUp + timeDown;
  const float verticalSpeed = std::sqrt(-2 * gravity * height);
  const float sign = gravity >= 0 ? 1.0f : -1.0f;
  return LaunchData(displacement / total + Vec3{0, verticalSpeed, 0} * -sign, total);
}

void KinematicEquations::DrawPath(const LaunchData& launchData, const Vec3& origin, float gravity, int resolution,
                                  const LineSink& drawLine) {
  if (!drawLine) return;
  Vec3 previous = origin;
  // Starts at 1 because `previous` already holds the origin; a resolution of zero or less skips
  // the loop, and with it the division.
  for (int i = 1; i <= resolution; ++i) {
    const float t = launchData.TimeToTarget * static_cast<float>(i) / static_cast<float>(resolution);
    const Vec3 point = origin + launchData.InitialVelocity * t + Vec3{0, gravity, 0} * t * t / 2.0f;
    drawLine(previous, point);
    previous = point;
  }
}

}  // namespace lv

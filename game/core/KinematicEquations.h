#pragma once
// KinematicEquations: the ballistic launch that carries a body from one point to another
// over an apex height under constant gravity, and its flight path.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace lv {

class KinematicEquations {
 public:
  struct LaunchData {
    Vec3 InitialVelocity{0};
    float TimeToTarget = 0;  ///< seconds

    LaunchData() = default;
    LaunchData(const Vec3& initialVelocity, float timeToTarget)
        : InitialVelocity(initialVelocity), TimeToTarget(timeToTarget) {}

    /// "Initial velocity: (x, y, z) Time: t", the vector with two decimals.
    std::string ToString() const;
  };

  using LineSink = std::function<void(const Vec3& from, const Vec3& to)>;

  /// `gravity` is the signed vertical acceleration (negative pulls down), `height` the apex
  /// above `origin`. With a negative gravity and an apex at or above the destination the
  /// results are real numbers; otherwise they are not numbers (no check is made).
  static LaunchData CalculateLaunchData(const Vec3& origin, const Vec3& destination, float height, float gravity);
  /// The flight path as `resolution` straight lines handed to `drawLine`: an authoring aid;
  /// the game passes no sink and nothing is drawn.
  static void DrawPath(const LaunchData& launchData, const Vec3& origin, float gravity, int resolution,
                       const LineSink& drawLine = {});
};

}  // namespace lv

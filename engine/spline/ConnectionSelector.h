#pragma once
// ConnectionSelector: the hook a path follower asks when it reaches a control point that
// belongs to a connection: which of the joined points to go on from. Games derive their own
// (a fork that follows the player's steering, say) and put it on the follower's object.

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace lv {

class PathFollower;

class ConnectionSelector : public Component {
 public:
  /// The point to continue from; `current` is the follower's point on its own spline. An
  /// invalid answer, or one outside the connection, keeps the follower on its spline.
  virtual ControlPoint SelectPoint(PathFollower& follower, const SplineConnection& connection,
                                   const ControlPoint& current) = 0;
};

}  // namespace lv

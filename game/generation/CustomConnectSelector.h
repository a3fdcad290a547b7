#pragma once
// CustomConnectSelector: at a fork, takes the branch on the side towards which the player
// has steered away from the road. The branch test compares world x coordinates, so it
// assumes a road running along world z with the player's right along +x.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/ConnectionSelector.h"

namespace lv {

class CustomConnectSelector : public ConnectionSelector {
 public:
  CustomConnectSelector() = default;
  explicit CustomConnectSelector(SceneObject* player) : _player(player) {}

  /// Among the joined points that have a next point on their spline: the only one; else the
  /// first whose next point lies towards the player's side in world x; else one at random.
  /// With no candidate at all the follower is kept on its spline (the current point) and an
  /// error is logged; without a player the choice is random.
  ControlPoint SelectPoint(PathFollower& follower, const SplineConnection& connection,
                           const ControlPoint& current) override;

  Ref<SceneObject> _player;  ///< authored: its position and right-hand direction are read
};

}  // namespace lv

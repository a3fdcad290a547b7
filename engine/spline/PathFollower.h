#pragma once
// PathFollower: carries its scene object along a spline at a speed in world units per game
// second, facing the direction of travel. When it passes a control point that belongs to a
// connection it asks its connection selector (ConnectionSelector.h) where to go on and may
// change spline there; at the end of a spline with no way on it stops and raises OnEndReached.
//
// The follower owns its object's placement: every frame (and on Refresh) the object is put
// at the follower's relative position on its spline. Changing the spline or the relative
// position takes effect at the next frame, or at once through Refresh().

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/spline/ConnectionSelector.h"
#include "engine/spline/Spline.h"

namespace lv {

class PathFollower : public Component {
 public:
  PathFollower() = default;
  explicit PathFollower(Spline* spline) : spline_(spline) {}

  Spline* GetSpline() const { return spline_.Get(); }
  /// Moves onto `spline`, keeping the relative position (call SetRelativePosition and
  /// Refresh to land somewhere particular).
  void SetSpline(Spline* spline);

  /// World units per game second along the spline; negative runs backwards (and then
  /// connections are not taken).
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// 0 at the spline's start, 1 at its end.
  float RelativePosition() const;
  void SetRelativePosition(float relative);
  /// Distance travelled along the current spline, in world units.
  float Distance() const;
  void SetDistance(float distance);

  /// Puts the object at the current position on the spline now.
  void Refresh();

  /// Whether the object turns to face along the spline (on by default).
  bool FollowsRotation() const { return followRotation_; }
  void SetFollowsRotation(bool follow) { followRotation_ = follow; }

  /// The selector asked at connections; without one the follower finds one on its own
  /// object at first, and failing that stays on its spline while it can.
  ConnectionSelector* Selector() const { return selector_.Get(); }
  void SetSelector(ConnectionSelector* selector) { selector_ = selector; }

  /// True while it stands at the end of a spline with nowhere to go on.
  bool IsAtEnd() const { return atEnd_; }

  /// Raised once each time the follower comes to a stop at the end of a spline.
  Event<PathFollower> OnEndReached;
  /// Raised after the follower took a connection onto another spline.
  Event<PathFollower, Spline*> OnSplineChanged;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Moves `delta` world units forward, taking connections on the way.
  void Advance(float delta);
  // The point to go on from at `current`'s connection.
  ControlPoint Choose(const SplineConnection& connection, const ControlPoint& current);
  void Place();

  Ref<Spline> spline_;
  Ref<ConnectionSelector> selector_;
  float speed_ = 0;
  // The position is kept as a distance so that arriving exactly on a connected control point
  // stays exactly there (a relative position would round back across it).
  float distance_ = 0;
  bool followRotation_ = true;
  bool atEnd_ = false;
};

}  // namespace lv

#include "engine/spline/PathFollower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/ConnectionSelector.h"

namespace lv {
namespace {

// A ring of connections whose points lie at one place could hand the follower round forever
// within one step; this many hand-overs per step is far beyond any real road.
constexpr int kMaxHandOversPerStep = 64;

}  // namespace

void PathFollower::SetSpline(Spline* spline) {
  const float relative = RelativePosition();
  spline_ = spline;
  SetRelativePosition(relative);
}

float PathFollower::RelativePosition() const {
  const Spline* s = spline_.Get();
  return s ? s->DistanceToRelative(distance_) : 0.0f;
}

void PathFollower::SetRelativePosition(float relative) {
  const Spline* s = spline_.Get();
  distance_ = s ? math::Clamp01(relative) * s->Length() : 0.0f;
  atEnd_ = false;
}

float PathFollower::Distance() const {
  const Spline* s = spline_.Get();
  return s ? std::clamp(distance_, 0.0f, s->Length()) : 0.0f;
}

void PathFollower::SetDistance(float distance) {
  const Spline* s = spline_.Get();
  distance_ = s ? std::clamp(distance, 0.0f, s->Length()) : 0.0f;
  atEnd_ = false;
}

void PathFollower::Refresh() { Place(); }

void PathFollower::OnFirstFrame() {
  if (!selector_) selector_ = GetComponent<ConnectionSelector>();
  Place();  // before the first physics step, so contacts see the object on its spline
}

void PathFollower::OnFrame() {
  Advance(speed_ * GetEngine().GetTime().DeltaTime());
  Place();
}

void PathFollower::Advance(float delta) {
  Spline* spline = spline_.Get();
  if (!spline || delta == 0) return;
  float d = Distance();
  if (delta < 0) {
    distance_ = std::max(0.0f, d + delta);
    atEnd_ = false;
    return;
  }
  float remaining = delta;
  bool changed = false;
  for (int handOvers = 0;; ++handOvers) {
    const float target = d + remaining;
    const float length = spline->Length();
    bool took = false;
    if (handOvers < kMaxHandOversPerStep) {
      for (const auto& [index, connection] : spline->Connections()) {
        const float at = spline->PointDistance(index);
        // Strictly ahead: a follower standing on a connected point (it just arrived there
        // through the connection) must not take it again.
        if (at <= d) continue;
        if (at > target) break;
        const ControlPoint current = spline->Point(index);
        const ControlPoint next = Choose(*connection, current);
        if (next == current) continue;
        remaining = target - at;
        spline = next.spline.Get();
        d = spline->PointDistance(next.index);
        took = changed = true;
        break;
      }
    }
    if (!took) {
      d = std::min(target, length);
      break;
    }
  }
  spline_ = spline;
  distance_ = d;
  const bool wasAtEnd = atEnd_;
  atEnd_ = d >= spline->Length();
  if (changed) OnSplineChanged.Raise(spline);
  if (atEnd_ && !wasAtEnd) OnEndReached.Raise();
}

ControlPoint PathFollower::Choose(const SplineConnection& connection, const ControlPoint& current) {
  if (ConnectionSelector* selector = selector_.Get()) {
    const ControlPoint chosen = selector->SelectPoint(*this, connection, current);
    return connection.Joins(chosen) ? chosen : current;
  }
  // No selector: go on along this spline while it goes on, else along the first that does.
  if (current.HasNext()) return current;
  ControlPoint way;
  connection.ForEachPoint([&way](const ControlPoint& p) {
    if (!way.IsValid() && p.HasNext()) way = p;
  });
  return way.IsValid() ? way : current;
}

void PathFollower::Place() {
  const Spline* s = spline_.Get();
  if (!s) return;
  const float relative = RelativePosition();
  if (followRotation_) {
    Owner().SetPositionAndRotation(s->PositionAt(relative), s->RotationAt(relative));
  } else {
    Owner().SetPosition(s->PositionAt(relative));
  }
}

}  // namespace lv

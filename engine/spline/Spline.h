#pragma once
// Spline: a smooth curve through control points (a road's centre line), evaluated by
// relative position 0..1 along its arc length. ControlPoint names one point of one spline;
// SplineConnection joins points of different splines so that a path follower can change
// spline there (forks, hand-overs between road pieces).
//
// The control points are kept in the spline object's own space, so a road piece carries its
// spline when it is moved; every query answers in world space. The curve is a centripetal
// Catmull-Rom spline (no cusps or loops between close points), extended past both end points
// by mirrored phantom points. A table of arc lengths, rebuilt when the points or the object's
// placement change, maps relative positions to curve parameters.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace lv {

class Spline;
class SplineConnection;

/// One control point of one spline. Invalid once its spline is destroyed or when the index
/// is out of range.
struct ControlPoint {
  Ref<Spline> spline;
  int index = -1;

  bool IsValid() const;
  /// World position (the origin when invalid).
  Vec3 Position() const;
  /// Whether its spline goes on after it.
  bool HasNext() const;
  /// The next control point on its spline; invalid for the last one.
  ControlPoint Next() const;
  bool IsLast() const { return IsValid() && !HasNext(); }
  /// The connection this point belongs to, if any.
  const SplineConnection* Connection() const;

  bool operator==(const ControlPoint& o) const { return spline == o.spline && index == o.index; }
};

/// A junction of control points, usually of different splines. A point belongs to at most one
/// connection: joining points of which one is already connected adds the others to that
/// connection, so a fork authored as pairs (trunk-left, trunk-right) becomes one junction.
class SplineConnection {
 public:
  /// Joins `points` (invalid ones are skipped) into a new connection, or into the existing one
  /// of the first point that has one; null when fewer than two valid points are given.
  static std::shared_ptr<SplineConnection> Create(const std::vector<ControlPoint>& points);

  /// The points still joined, in the order they joined (points of destroyed splines and
  /// points that moved to another connection drop out).
  std::vector<ControlPoint> Points() const;
  /// Visits the points Points lists, in that order, without making the list (for a choice
  /// made every time a follower reaches the junction).
  template <class F>
  void ForEachPoint(F&& visit) const {
    for (const ControlPoint& p : points_) {
      if (Joins(p)) visit(p);
    }
  }
  /// Whether `point` is still one of this connection's points.
  bool Joins(const ControlPoint& point) const;
  bool Contains(const ControlPoint& point) const;

 private:
  std::vector<ControlPoint> points_;
};

class Spline : public Component {
 public:
  Spline() = default;
  /// Control points in the spline object's own space.
  explicit Spline(std::vector<Vec3> localPoints);

  // ---- control points ------------------------------------------------------------------
  int PointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<Vec3>& LocalPoints() const { return points_; }
  void SetLocalPoints(std::vector<Vec3> points);
  void AddLocalPoint(const Vec3& point);
  /// Sets the points from world positions, through the object's current placement.
  void SetWorldPoints(const std::vector<Vec3>& points);
  /// World position of control point `index` (clamped into range; the origin without points).
  Vec3 PointPosition(int index) const;
  ControlPoint Point(int index) { return ControlPoint{Ref<Spline>(this), index}; }
  /// Relative position 0..1 of control point `index` along the curve.
  float PointRelativePosition(int index) const;
  /// Distance along the curve, in world units, of control point `index`.
  float PointDistance(int index) const;

  // ---- evaluation (world space; relative positions are clamped to 0..1) ----------------
  /// Arc length in world units.
  float Length() const;
  Vec3 PositionAt(float relative) const;
  /// Unit direction of travel; +z of the spline object when the curve has no length.
  Vec3 TangentAt(float relative) const;
  /// Facing along the tangent with `up` kept as close to up as possible.
  Quat RotationAt(float relative, const Vec3& up = math::Up) const;
  Vec3 PositionAtDistance(float distance) const { return PositionAt(DistanceToRelative(distance)); }
  float DistanceToRelative(float distance) const;
  /// The relative position of the curve point nearest to `world`.
  float NearestRelativePosition(const Vec3& world) const;
  /// The same for a point that was near relative position `near` lately (a follower's
  /// last place): the search walks out from there, so it costs the same on any length of
  /// curve, and finds the nearest point within about a segment either side of the walk.
  float NearestRelativePosition(const Vec3& world, float near) const;
  Vec3 NearestPoint(const Vec3& world) const { return PositionAt(NearestRelativePosition(world)); }

  // ---- connections ---------------------------------------------------------------------
  /// The connection that control point `index` belongs to, or null.
  const SplineConnection* ConnectionAt(int index) const;
  /// Indices of the control points that belong to a connection, ascending.
  std::vector<int> ConnectedPoints() const;
  /// The connected control points with their connections, by ascending index: for walking
  /// them every frame without making a list.
  const std::vector<std::pair<int, std::shared_ptr<SplineConnection>>>& Connections() const { return connections_; }

 private:
  friend class SplineConnection;

  struct Table {
    std::vector<Vec3> world;        // control points in world space
    std::vector<Vec3> samples;      // curve points, kSamples per segment, both ends included
    std::vector<float> cumulative;  // arc length at each sample
    std::vector<Vec4> reach;        // per segment: a sphere (centre, radius) around its samples
    Mat4 placement{0};              // the object's placement the table was built for
    bool valid = false;
  };

  static constexpr int kSamples = 32;  // arc-length samples per segment

  const Table& Sampled() const;
  /// Whether the chord from sample i - 1 to sample i comes nearer `world` than `bestSq`;
  /// if so, takes its squared distance and the arc length of its nearest point.
  static bool NearerChord(const Table& t, size_t i, const Vec3& world, float& bestSq, float& bestDistance);
  Vec3 Evaluate(int segment, float t) const;         // world position in segment at parameter t
  float SampleParameter(float distance) const;        // curve parameter (segment units) at a distance
  Vec3 PositionAtParameter(float parameter) const;
  void Join(int index, const std::shared_ptr<SplineConnection>& connection);
  std::shared_ptr<SplineConnection> SharedConnectionAt(int index) const;

  std::vector<Vec3> points_;
  std::vector<std::pair<int, std::shared_ptr<SplineConnection>>> connections_;  // sorted by index
  mutable Table table_;
};

}  // namespace lv

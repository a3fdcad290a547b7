/*
 * Answers position, direction, length and nearest-point queries on a smooth curve, and keeps the
 * junctions between splines. Queries first go through Sampled(), which rebuilds the cached table
 * when the points or the owner's placement changed; a relative position then becomes a distance, a
 * parameter in segment units and at last a point from Evaluate. Evaluate, SampleParameter and
 * PositionAtParameter read the table as it stands, so Sampled() must have run before them. A
 * spline shares ownership of its connections, while a connection only lists its points, and a
 * listed point counts as joined only while its spline still names that connection.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace lv {
namespace {

// Knot spacing of the centripetal form: the square root of the chord length, kept above
// zero so that repeated points do not divide by zero.
float KnotStep(const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); }

// Gives `a` at ta and `b` at tb, and runs on in a straight line when t lies outside that range,
// which Evaluate's outer blends rely on. The two knots must differ; KnotStep's lower bound sees to
// that.
Vec3 Blend(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

// ---- ControlPoint -------------------------------------------------------------------------

bool ControlPoint::IsValid() const {
  const Spline* s = spline.Get();
  return s && index >= 0 && index < s->PointCount();
}

Vec3 ControlPoint::Position() const { return IsValid() ? spline->PointPosition(index) : Vec3{0}; }

bool ControlPoint::HasNext() const { return IsValid() && index + 1 < spline->PointCount(); }

ControlPoint ControlPoint::Next() const { return HasNext() ? ControlPoint{spline, index + 1} : ControlPoint{}; }

const SplineConnection* ControlPoint::Connection() const {
  return IsValid() ? spline->ConnectionAt(index) : nullptr;
}

// ---- SplineConnection ---------------------------------------------------------------------

std::shared_ptr<SplineConnection> SplineConnection::Create(const std::vector<ControlPoint>& points) {
  std::vector<ControlPoint> valid;
  for (const ControlPoint& p : points) {
    // Repeats are dropped here so that one point given twice does not pass for a junction of two.
    if (p.IsValid() && std::find(valid.begin(), valid.end(), p) == valid.end()) valid.push_back(p);
  }
  if (valid.size() < 2) return nullptr;
  std::shared_ptr<SplineConnection> connection;
  // The first connected point in argument order decides which connection is extended. With A-B and
  // C-D joined, Create({A, C}) puts C into A's connection, giving A, B, C; D is not moved and
  // stays in the old one.
  for (const ControlPoint& p : valid) {
    if ((connection = p.spline->SharedConnectionAt(p.index))) break;
  }
  if (!connection) connection = std::make_shared<SplineConnection>();
  // The splines hold the connection; it lives as long as one of them does.
  for (const ControlPoint& p : valid) {
    // Contains looks at the raw list, which still holds points that moved away, so a point that
    // comes back is not listed twice and regains its old place in the order.
    if (!connection->Contains(p)) connection->points_.push_back(p);
    p.spline->Join(p.index, connection);
  }
  return connection;
}

std::vector<ControlPoint> SplineConnection::Points() const {
  std::vector<ControlPoint> live;
  ForEachPoint([&live](const ControlPoint& p) { live.push_back(p); });
  return live;
}

bool SplineConnection::Joins(const ControlPoint& point) const {
  // The spline's own entry has the last word. A point that joined another connection stays in
  // points_ here but fails this test, so nothing has to be erased when it moves.
  return point.IsValid() && point.spline->ConnectionAt(point.index) == this;
}

bool SplineConnection::Contains(const ControlPoint& point) const {
  return std::find(points_.begin(), points_.end(), point) != points_.end();
}

// ---- Spline: points -------------------------------------------------------------------------

Spline::Spline(std::vector<Vec3> localPoints) : points_(std::move(localPoints)) {}

void Spline::SetLocalPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  // Only the arc-length table is marked stale. Connections are stored by index and are left alone,
  // so they go with whichever point now has that index.
  table_.valid = false;
}

void Spline::AddLocalPoint(const Vec3& point) {
  points_.push_back(point);
  table_.valid = false;
}

void Spline::SetWorldPoints(const std::vector<Vec3>& points) {
  // Points are stored in local space through the placement of this moment; moving the owner later
  // carries them along.
  const Mat4 toLocal = Owner().WorldToLocal();
  std::vector<Vec3> local;
  local.reserve(points.size());
  for (const Vec3& p : points) local.emplace_back(toLocal * Vec4(p, 1));
  SetLocalPoints(std::move(local));
}

Vec3 Spline::PointPosition(int index) const {
  const Table& t = Sampled();
  // Without points the clamp below would have an empty range, so the owner's position stands in.
  if (t.world.empty()) return Owner().Position();
  return t.world[std::clamp(index, 0, PointCount() - 1)];
}

float Spline::PointDistance(int index) const {
  const Table& t = Sampled();
  if (PointCount() < 2) return 0;
  // Neighbouring segments share their border sample, so control point i is sample i * kSamples:
  // point 3 is entry 96.
  return t.cumulative[static_cast<size_t>(std::clamp(index, 0, PointCount() - 1) * kSamples)];
}

float Spline::PointRelativePosition(int index) const {
  const float length = Length();
  return length > 0 ? PointDistance(index) / length : 0.0f;
}

// ---- Spline: the arc-length table -----------------------------------------------------------

const Spline::Table& Spline::Sampled() const {
  // The placement is compared on each query because nothing tells the spline that its owner moved.
  // Const queries may therefore rewrite the table, and references into it hold only until the next
  // rebuild.
  const Mat4 placement = Owner().LocalToWorld();
  if (table_.valid && table_.placement == placement) return table_;
  table_.placement = placement;
  table_.world.clear();
  // World points come first, since Evaluate reads them while the samples below are being made.
  for (const Vec3& p : points_) table_.world.emplace_back(placement * Vec4(p, 1));
  // One zero entry is always present, so cumulative.back() is valid and Length() is 0 with no
  // points or a single one.
  table_.cumulative.assign(1, 0.0f);
  table_.samples.clear();
  const int segments = PointCount() - 1;
  if (segments > 0) {
    table_.cumulative.reserve(static_cast<size_t>(segments * kSamples + 1));
    table_.samples.reserve(table_.cumulative.capacity());
    table_.samples.push_back(table_.world.front());
    for (int s = 0; s < segments; ++s) {
      // k starts at 1 because the segment's first sample is already there as the last one of the
      // segment before. Three points make 2 segments and 65 samples.
      for (int k = 1; k <= kSamples; ++k) {
        const Vec3 p = Evaluate(s, static_cast<float>(k) / kSamples);
        // Lengths are sums of straight chords between samples, so the entries never decrease, as
        // the binary searches over them need.
        table_.cumulative.push_back(table_.cumulative.back() + glm::length(p - table_.samples.back()));
        table_.samples.push_back(p);
      }
    }
  }
  // A sphere round each segment's samples holds its chords, so the nearest-point search can
  // pass over segments that cannot come nearer than what it has found. The radius is a
  // little generous against rounding: a segment passed over must truly be farther.
  table_.reach.clear();
  // Steps by whole segments, including the shared sample at both ends: with 65 samples `first` is
  // 0 and 32. With no samples the loop does not run and reach stays empty.
  for (size_t first = 0; first + kSamples < table_.samples.size(); first += kSamples) {
    Vec3 low = table_.samples[first], high = low;
    for (size_t i = first + 1; i <= first + kSamples; ++i) {
      low = glm::min(low, table_.samples[i]);
      high = glm::max(high, table_.samples[i]);
    }
    const Vec3 centre = (low + high) * 0.5f;
    float radius = 0;
    for (size_t i = first; i <= first + kSamples; ++i) radius = std::max(radius, glm::length(table_.samples[i] - centre));
    table_.reach.emplace_back(centre, radius * 1.001f + 1e-3f);
  }
  table_.valid = true;
  return table_;
}

// Needs 0 <= segment <= point count - 2, and returns the segment's first point at t = 0 and its
// second at t = 1. It must not call Sampled(), which calls it while the table is still being
// built.
Vec3 Spline::Evaluate(int segment, float t) const {
  const std::vector<Vec3>& w = table_.world;
  const int n = static_cast<int>(w.size());
  const Vec3& p1 = w[segment];
  const Vec3& p2 = w[segment + 1];
  // Past the ends the curve leans on mirrored phantom points, so it starts and ends heading
  // along its first and last chords.
  const Vec3 p0 = segment > 0 ? w[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < n ? w[segment + 2] : 2.0f * p2 - p1;
  // Knots grow by the square root of each chord: chords of 4, 9 and 16 units give knots 0, 2, 5
  // and 9, and t = 0.5 lands at u = 3.5 in the middle interval.
  const float t0 = 0;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
  const float u = t1 + (t2 - t1) * t;
  // Barry and Goldman's pyramid.
  const Vec3 a1 = Blend(p0, p1, t0, t1, u);
  const Vec3 a2 = Blend(p1, p2, t1, t2, u);
  const Vec3 a3 = Blend(p2, p3, t2, t3, u);
  const Vec3 b1 = Blend(a1, a2, t0, t2, u);
  const Vec3 b2 = Blend(a2, a3, t1, t3, u);
  return Blend(b1, b2, t1, t2, u);
}

// Inverts the cumulative table: the whole part of the result is the segment, the rest the place
// within it. A distance halfway between entries 40 and 41 gives 40.5 / 32 = 1.265625.
float Spline::SampleParameter(float distance) const {
  const std::vector<float>& c = table_.cumulative;
  if (c.size() < 2) return 0;
  if (distance <= 0) return 0;
  if (distance >= c.back()) return static_cast<float>(c.size() - 1) / kSamples;
  // upper_bound finds the first entry beyond the distance, so c[i] <= distance < c[i + 1] and runs
  // of equal entries from repeated points are stepped over. The early returns above keep i + 1
  // within the table.
  const auto upper = std::upper_bound(c.begin(), c.end(), distance);
  const size_t i = static_cast<size_t>(upper - c.begin()) - 1;
  const float span = c[i + 1] - c[i];
  const float frac = span > 0 ? (distance - c[i]) / span : 0.0f;
  return (static_cast<float>(i) + frac) / kSamples;
}

Vec3 Spline::PositionAtParameter(float parameter) const {
  const int segments = PointCount() - 1;
  // The clamp folds the curve's very end into the last segment: parameter 2 on two segments
  // becomes segment 1 at t = 1. There must be at least two points, which the callers check.
  const int s = std::clamp(static_cast<int>(std::floor(parameter)), 0, segments - 1);
  return Evaluate(s, std::clamp(parameter - static_cast<float>(s), 0.0f, 1.0f));
}

// ---- Spline: evaluation ---------------------------------------------------------------------

float Spline::Length() const { return Sampled().cumulative.back(); }

float Spline::DistanceToRelative(float distance) const {
  const float length = Length();
  return length > 0 ? math::Clamp01(distance / length) : 0.0f;
}

Vec3 Spline::PositionAt(float relative) const {
  const Table& t = Sampled();
  if (t.world.empty()) return Owner().Position();
  if (t.world.size() == 1) return t.world.front();
  return PositionAtParameter(SampleParameter(math::Clamp01(relative) * t.cumulative.back()));
}

Vec3 Spline::TangentAt(float relative) const {
  const Table& t = Sampled();
  if (t.world.size() >= 2 && t.cumulative.back() > 0) {
    const float end = static_cast<float>(PointCount() - 1);
    const float p = SampleParameter(math::Clamp01(relative) * t.cumulative.back());
    // Half a sample spacing each way, a central difference; at the curve's ends the min and max
    // below make it one-sided.
    const float h = 0.5f / kSamples;
    const Vec3 d = PositionAtParameter(std::min(p + h, end)) - PositionAtParameter(std::max(p - h, 0.0f));
    // Points too close together give no usable direction, so the owner's forward is returned
    // instead of normalizing almost nothing.
    if (glm::length(d) > 1e-6f) return glm::normalize(d);
  }
  return Owner().Forward();
}

Quat Spline::RotationAt(float relative, const Vec3& up) const { return math::LookRotation(TangentAt(relative), up); }

bool Spline::NearerChord(const Table& t, size_t i, const Vec3& world, float& bestSq, float& bestDistance) {
  const Vec3& a = t.samples[i - 1];
  const Vec3 ab = t.samples[i] - a;
  const float lenSq = glm::dot(ab, ab);
  // Clamping keeps the foot of the perpendicular on the chord; a chord without length is treated
  // as its first sample.
  const float u = lenSq > 0 ? std::clamp(glm::dot(world - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
  const Vec3 q = a + ab * u;
  const float dSq = glm::dot(world - q, world - q);
  // Only a strict improvement counts, so of equally near chords the first one tried wins. The
  // order of calls thus decides ties.
  if (!(dSq < bestSq)) return false;
  bestSq = dSq;
  bestDistance = t.cumulative[i - 1] + (t.cumulative[i] - t.cumulative[i - 1]) * u;
  return true;
}

float Spline::NearestRelativePosition(const Vec3& world) const {
  const Table& t = Sampled();
  if (t.world.size() < 2 || t.cumulative.back() <= 0) return 0;
  // The closest point on the polyline through the samples; with kSamples per segment the
  // chords stay within a small fraction of a segment of the curve. The chords are tried in
  // order, as a plain walk over all of them would, but a segment whose sphere lies farther
  // than a distance already reached holds neither the nearest chord nor one as near, so
  // it is passed over and the answer is the same: the cost is the segments, not the chords.
  const auto nearestSq = [&](const Vec4& sphere) {
    // The least distance any chord in the sphere could have; it is 0 when the point lies inside.
    const float gap = std::max(glm::length(world - Vec3(sphere)) - sphere.w, 0.0f);
    return gap * gap;
  };
  size_t closest = 0;
  for (size_t s = 1; s < t.reach.size(); ++s) {
    if (nearestSq(t.reach[s]) < nearestSq(t.reach[closest])) closest = s;
  }
  float bestDistance = 0;
  float bestSq = INFINITY;
  // A first pass over the most promising segment only sets a bound, `reached`, for skipping
  // others.
  for (size_t i = closest * kSamples + 1; i <= (closest + 1) * kSamples; ++i) NearerChord(t, i, world, bestSq, bestDistance);
  const float reached = bestSq;
  // Starting afresh lets the second pass meet the chords in curve order, the closest segment among
  // them, so ties go to the earliest chord. The margins in the skip test keep rounding from
  // dropping the segment that set the bound.
  bestSq = INFINITY;
  for (size_t s = 0; s < t.reach.size(); ++s) {
    if (nearestSq(t.reach[s]) * 0.999f > reached + 1e-6f) continue;
    for (size_t i = s * kSamples + 1; i <= (s + 1) * kSamples; ++i) NearerChord(t, i, world, bestSq, bestDistance);
  }
  return math::Clamp01(bestDistance / t.cumulative.back());
}

float Spline::NearestRelativePosition(const Vec3& world, float near) const {
  const Table& t = Sampled();
  if (t.world.size() < 2 || t.cumulative.back() <= 0) return 0;
  const size_t last = t.samples.size() - 1;
  const float from = math::Clamp01(near) * t.cumulative.back();
  // The index names a chord by its end sample, so it must lie in 1..last. With 33 samples, near =
  // 1 finds no greater entry and gives 33, which is clamped to 32.
  const size_t start = std::clamp<size_t>(
      static_cast<size_t>(std::upper_bound(t.cumulative.begin(), t.cumulative.end(), from) - t.cumulative.begin()), 1,
      last);
  float bestDistance = 0;
  float bestSq = INFINITY;
  NearerChord(t, start, world, bestSq, bestDistance);
  // Each way until a whole segment's worth of chords brought nothing nearer.
  for (int misses = 0, i = static_cast<int>(start) + 1; i <= static_cast<int>(last) && misses < kSamples; ++i) {
    misses = NearerChord(t, static_cast<size_t>(i), world, bestSq, bestDistance) ? 0 : misses + 1;
  }
  // The walk back starts its own count of misses but must beat the best of the walk forward.
  for (int misses = 0, i = static_cast<int>(start) - 1; i >= 1 && misses < kSamples; --i) {
    misses = NearerChord(t, static_cast<size_t>(i), world, bestSq, bestDistance) ? 0 : misses + 1;
  }
  return math::Clamp01(bestDistance / t.cumulative.back());
}

// ---- Spline: connections --------------------------------------------------------------------

const SplineConnection* Spline::ConnectionAt(int index) const { return SharedConnectionAt(index).get(); }

std::shared_ptr<SplineConnection> Spline::SharedConnectionAt(int index) const {
  for (const auto& [i, connection] : connections_) {
    if (i == index) return connection;
  }
  return nullptr;
}

std::vector<int> Spline::ConnectedPoints() const {
  std::vector<int> out;
  for (const auto& entry : connections_) out.push_back(entry.first);
  return out;
}

// Keeps the list sorted with one entry per index. Replacing an entry gives up this spline's share
// in the old connection for that point, which is how a point changes junctions.
void Spline::Join(int index, const std::shared_ptr<SplineConnection>& connection) {
  auto at = std::lower_bound(connections_.begin(), connections_.end(), index,
                             [](const auto& entry, int i) { return entry.first < i; });
  if (at != connections_.end() && at->first == index) {
    at->second = connection;
  } else {
    connections_.insert(at, {index, connection});
  }
}

}  // namespace lv

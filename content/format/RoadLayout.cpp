#include "content/format/RoadLayout.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

// Samples along the whole road at most: far beyond any road a level file may hold (see
// LevelData's limits), and a bound on memory and time whatever the sections say.
constexpr double kMaxSamples = 1 << 20;

// Longer sections are left out: their squared distances would overflow a float.
constexpr float kMaxUsableLength = 1e9f;

bool Usable(const RoadSection& s) {
  return s.length > 0 && s.length <= kMaxUsableLength && std::isfinite(s.turn) && std::abs(s.rise) <= kMaxUsableLength;
}

RoadFrame MakeFrame(Vec3 position, float heading, float slope) {
  const float h = glm::radians(heading);
  const Vec3 flat{std::sin(h), 0, std::cos(h)};
  RoadFrame f;
  f.position = position;
  f.forward = glm::normalize(Vec3{flat.x, slope, flat.z});
  f.right = Vec3{flat.z, 0, -flat.x};
  f.heading = heading;
  return f;
}

}  // namespace

RoadLayout::RoadLayout(const std::vector<RoadSection>& sections, Vec3 start, float spacing) {
  // Level files are checked when read; still, no section may make the sample count
  // overflow an int or the walk below run without end: the spacing widens instead.
  double total = 0;
  for (const RoadSection& s : sections) total += Usable(s) ? s.length : 0;
  if (!(spacing > 0) || !std::isfinite(spacing)) spacing = 1;
  if (total / spacing > kMaxSamples) spacing = static_cast<float>(total / kMaxSamples);
  spacing_ = spacing;
  Vec3 position = start;
  float heading = 0;
  samples_.push_back(MakeFrame(position, heading, 0));
  for (const RoadSection& s : sections) {
    if (!Usable(s)) continue;
    const double wanted = std::ceil(static_cast<double>(s.length) / static_cast<double>(spacing));
    const int steps = static_cast<int>(std::clamp(wanted, 1.0, kMaxSamples));
    const float stepLength = s.length / static_cast<float>(steps);
    const float stepTurn = s.turn / static_cast<float>(steps);
    const float slope = s.rise / s.length;
    for (int i = 0; i < steps; ++i) {
      // Turn half before and half after each step so that arcs stay symmetric.
      heading += stepTurn / 2;
      const float h = glm::radians(heading);
      position += Vec3{std::sin(h), slope, std::cos(h)} * stepLength;
      heading += stepTurn / 2;
      samples_.push_back(MakeFrame(position, heading, slope));
    }
    length_ += s.length;
  }
  // Samples are spaced evenly within a section only; store the distance implicitly by
  // resampling the whole line at an even spacing.
  std::vector<RoadFrame> even;
  even.push_back(samples_.front());
  float walked = 0, next = spacing;
  for (size_t i = 1; i < samples_.size(); ++i) {
    const RoadFrame& a = samples_[i - 1];
    const RoadFrame& b = samples_[i];
    const float seg = glm::distance(a.position, b.position);
    while (seg > 0 && next <= walked + seg + 1e-5f) {
      const float t = std::clamp((next - walked) / seg, 0.0f, 1.0f);
      RoadFrame f = b;
      f.position = glm::mix(a.position, b.position, t);
      even.push_back(f);
      next += spacing;
    }
    walked += seg;
  }
  if (glm::distance(even.back().position, samples_.back().position) > 1e-3f) even.push_back(samples_.back());
  samples_ = std::move(even);
  length_ = walked;
}

RoadFrame RoadLayout::At(float distance) const {
  const float d = std::clamp(distance, 0.0f, length_);
  const float index = d / spacing_;
  const size_t i = std::min(static_cast<size_t>(index), samples_.size() - 1);
  if (i + 1 >= samples_.size()) return samples_.back();
  RoadFrame f = samples_[i + 1];
  // Every interval is `spacing_` long but the last, which ends where the road does.
  const float span = glm::distance(samples_[i].position, samples_[i + 1].position);
  const float t = span > 0 ? std::min(1.0f, (d - static_cast<float>(i) * spacing_) / span) : 1.0f;
  f.position = glm::mix(samples_[i].position, samples_[i + 1].position, t);
  return f;
}

std::vector<Vec3> RoadLayout::ControlPoints(float spacing) const {
  std::vector<Vec3> points;
  if (!(spacing > 0) || static_cast<double>(length_) / spacing > kMaxSamples)
    spacing = static_cast<float>(static_cast<double>(length_) / kMaxSamples);
  for (float d = 0; d < length_; d += spacing) points.push_back(At(d).position);
  if (points.empty() || glm::distance(points.back(), samples_.back().position) > spacing * 0.25f)
    points.push_back(samples_.back().position);
  else
    points.back() = samples_.back().position;
  return points;
}

}  // namespace lv

#include "engine/curve/Curve.h"

#include <algorithm>

namespace lv {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
  Curve c({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
  c.SetFlatTangents();
  return c;
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
  Curve c({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
  c.SmoothTangents();
  return c;
}

int Curve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const auto index = at - keys_.begin();  // before the insert, which may move the keys
  keys_.insert(at, key);
  return static_cast<int>(index);
}

void Curve::SetFlatTangents(int index) {
  if (index < 0 || index >= Length()) return;
  keys_[index].inTangent = keys_[index].outTangent = 0;
}

void Curve::SetFlatTangents() {
  for (int i = 0; i < Length(); ++i) SetFlatTangents(i);
}

void Curve::SmoothTangents(int index) {
  if (index < 0 || index >= Length()) return;
  const Keyframe& a = keys_[std::max(index - 1, 0)];
  const Keyframe& b = keys_[std::min(index + 1, Length() - 1)];
  const float span = b.time - a.time;
  // A lone key, or neighbours at one time, have no slope to follow: stay flat.
  const float slope = span > 0 ? (b.value - a.value) / span : 0.0f;
  keys_[index].inTangent = keys_[index].outTangent = slope;
}

void Curve::SmoothTangents() {
  // Tangents depend only on times and values, so keys can be smoothed one after another.
  for (int i = 0; i < Length(); ++i) SmoothTangents(i);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time < keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1) holding `time`: k1 is the first key later than `time`.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  const float u = (time - k0.time) / span;  // span > 0: k0.time <= time < k1.time
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace lv

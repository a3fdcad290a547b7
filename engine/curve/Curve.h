#pragma once
// Curve: a keyed float curve (keys of time, value, in and out tangents) evaluated with cubic
// Hermite segments and held at the end values outside its keys. Camera offsets, the veil
// fill bar and eased time changes map one value onto another through it.

#include <optional>
#include <vector>


namespace lv {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key
  float outTangent = 0;  ///< slope leaving the key

  bool operator==(const Keyframe&) const = default;
};

class Curve {
 public:
  Curve() = default;
  /// Keys in any order; they are sorted by time.
  explicit Curve(std::vector<Keyframe> keys);

  /// Two keys with flat tangents: an S-shaped ease, v0 + (v1 − v0)(3u² − 2u³) between them.
  static Curve EaseInOut(float time0, float value0, float time1, float value1);
  /// Two keys with smoothed tangents: the straight line between them.
  static Curve Linear(float time0, float value0, float time1, float value1);

  /// Inserts a key at its place by time (after any key with the same time); returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  /// Both tangents of key `index` (or of every key) become 0.
  void SetFlatTangents(int index);
  void SetFlatTangents();
  /// Both tangents of key `index` (or of every key) become the slope between its neighbours
  /// (the slope to its only neighbour at either end), so the curve passes through smoothly.
  void SmoothTangents(int index);
  void SmoothTangents();

  /// The value at `time`: 0 without keys; the first key's value before it and the last
  /// key's value after it. Where two keys share a time, the later one holds from that time.
  float Evaluate(float time) const;

  bool operator==(const Curve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace lv

/*
 * Holds colour keys and alpha keys as two independent lists and samples each on its own before
 * joining the results into one colour. The constructors and SetKeys all pass the lists through
 * Normalise, and Sample relies on the result: it takes the first and last key without testing for
 * an empty list and expects ascending times.
 */
#include "engine/curve/Gradient.h"

#include <algorithm>

namespace lv {
namespace {

// Sorted keys with times in 0..1; none at all become the default pair at 0 and 1.
template <class Key>
void Normalise(std::vector<Key>& keys, const Key& atStart, const Key& atEnd) {
  if (keys.empty()) keys = {atStart, atEnd};
  // Clamping comes before the stable sort, so keys pushed onto the same end keep their given
  // order: after a key at 0, keys given at 1.5 and then 1.2 both land on 1, and the second of them
  // supplies the value there.
  for (Key& k : keys) k.time = math::Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates one kind of key; `value` reads a key, `blend` mixes two values.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get value, Mix blend) {
  if (t <= keys.front().time) return value(keys.front());
  if (t >= keys.back().time) return value(keys.back());
  // The two tests above leave t strictly between the first and last times, so a key is found and
  // it has one before it.
  auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // With keys at 0.2 and 0.6, t = 0.3 gives the value at 0.6 when fixed, and otherwise a blend a
  // quarter of the way: 0.1 / 0.4.
  if (mode == GradientMode::Fixed || b.time == a.time) return value(b);
  return blend(value(a), value(b), (t - a.time) / (b.time - a.time));
}

}  // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  Normalise(colorKeys_, GradientColorKey{Color::White(), 0}, GradientColorKey{Color::White(), 1});
  Normalise(alphaKeys_, GradientAlphaKey{1, 0}, GradientAlphaKey{1, 1});
}

Color Gradient::Evaluate(float time) const {
  const float t = math::Clamp01(time);
  Color c = Sample<GradientColorKey, Color>(
      colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float u) { return Color::LerpUnclamped(a, b, u); });
  c.a = Sample<GradientAlphaKey, float>(
      alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float u) { return a + (b - a) * u; });
  return c;
}

// Compares keys exactly, without tolerance, and skips the alpha of colour keys because Evaluate
// overwrites it.
bool Gradient::operator==(const Gradient& o) const {
  if (mode_ != o.mode_ || colorKeys_.size() != o.colorKeys_.size() || alphaKeys_.size() != o.alphaKeys_.size()) {
    return false;
  }
  for (size_t i = 0; i < colorKeys_.size(); ++i) {
    const Color& a = colorKeys_[i].color;
    const Color& b = o.colorKeys_[i].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || colorKeys_[i].time != o.colorKeys_[i].time) return false;
  }
  for (size_t i = 0; i < alphaKeys_.size(); ++i) {
    if (alphaKeys_[i].alpha != o.alphaKeys_[i].alpha || alphaKeys_[i].time != o.alphaKeys_[i].time) return false;
  }
  return true;
}

}  // namespace lv

#pragma once
// Gradient: a colour gradient over 0..1 made of colour keys and alpha keys, blended or
// stepped. Skins, trails and particle colours are gradients. A new gradient has the default
// keys: white at 0 and 1, fully opaque at 0 and 1. Its stored form: GradientJson.h.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

struct GradientColorKey {
  Color color;  ///< alpha ignored: alpha comes from the alpha keys
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

enum class GradientMode {
  Blend = 0,  ///< linear between neighbouring keys
  Fixed = 1,  ///< steps: each key's value holds from the previous key's time up to its own
};

class Gradient {
 public:
  Gradient();
  /// Keys in any order; they are sorted by time, and times are clamped to 0..1. An empty
  /// list of either kind gets that kind's default keys.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  /// The colour at `time` (clamped to 0..1); before the first key a kind holds its first
  /// key's value, after the last its last key's value.
  Color Evaluate(float time) const;

  bool operator==(const Gradient&) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace lv

#pragma once
// Colour helpers: blending an overlay colour onto a base, and listing a table's colours.

#include <vector>

#include "engine/core/Math.h"

namespace lv::ColorExtensions {

/// colour * (1 - overlay.a) * colour.a + overlay * overlay.a, on all four channels alike.
inline Color NormalBlend(const Color& color, const Color& overlay) {
  const float base = (1.0f - overlay.a) * color.a;
  return {color.r * base + overlay.r * overlay.a, color.g * base + overlay.g * overlay.a,
          color.b * base + overlay.b * overlay.a, color.a * base + overlay.a * overlay.a};
}

/// The values of a map-like container in its iteration order.
template <class Map>
std::vector<typename Map::mapped_type> ValuesToArray(const Map& dictionary) {
  std::vector<typename Map::mapped_type> out;
  out.reserve(dictionary.size());
  for (const auto& [key, value] : dictionary) out.push_back(value);
  return out;
}

}  // namespace lv::ColorExtensions

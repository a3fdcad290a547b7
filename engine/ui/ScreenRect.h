#pragma once
// ScreenRect: an axis-aligned rectangle in screen pixels (lower-left origin, y up).

#include "engine/core/Math.h"

namespace lv {

struct ScreenRect {
  Vec2 min{0};   ///< lower-left corner
  Vec2 size{0};  ///< width, height

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  /// Inclusive of the lower-left edges, exclusive of the upper-right ones, so two
  /// rectangles that share an edge never both contain a point on it.
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace lv

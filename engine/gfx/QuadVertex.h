#pragma once
// QuadVertex: a vertex of the unlit geometry (sky, sprites, trails, particles, blob
// shadows, UI). Each vertex picks how its pixels are shaded: a flat colour, a soft round
// spot (uv -1..1 from the centre), signed-distance text with an outline, or the particle
// sprite (uv -1..1 across it).

#include <vector>

#include "engine/core/Math.h"

namespace lv {

enum class QuadShade { Flat = 0, SoftDisc = 1, Text = 2, Sprite = 3 };

struct QuadVertex {
  Vec3 position{0};
  Vec2 uv{0};
  Color colour;
  Color outline = Color::Clear();  ///< text only: outline colour
  float shade = 0;                 ///< a QuadShade
  float param = 0;                 ///< text: outline width in distance units; spot: radius where fading starts

  static QuadVertex At(const Vec3& p, const Color& c, const Vec2& uv = Vec2{0}) {
    QuadVertex v;
    v.position = p;
    v.colour = c;
    v.uv = uv;
    return v;
  }
};

using QuadList = std::vector<QuadVertex>;

inline void AddTriangle(QuadList& out, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
  out.insert(out.end(), {a, b, c});
}
/// Corners counter-clockwise.
inline void AddQuad(QuadList& out, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                    const QuadVertex& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}
/// A flat rectangle in the z = 0 plane with one colour along the bottom and one along the top.
inline void AddRect(QuadList& out, float x0, float y0, float x1, float y1, const Color& bottom, const Color& top) {
  AddQuad(out, QuadVertex::At({x0, y0, 0}, bottom), QuadVertex::At({x1, y0, 0}, bottom),
          QuadVertex::At({x1, y1, 0}, top), QuadVertex::At({x0, y1, 0}, top));
}

}  // namespace lv

#pragma once
// Generators of the primitive shapes the game is drawn with, centred on the origin with
// unit size (as the engine's built-in shapes): box 1×1×1, sphere diameter 1, capsule
// height 2 and diameter 1 along y, cylinder height 2 and diameter 1 along y, plane 10×10
// facing up; and the road ribbon, a flat strip of a given width along a centre line.

#include <vector>

#include "engine/gfx/MeshData.h"

namespace lv::primitives {

MeshData Box();
MeshData Sphere(int segments = 24, int rings = 16);
MeshData Capsule(int segments = 24, int rings = 8);
MeshData Cylinder(int segments = 24);
MeshData Plane();
/// A strip `width` wide whose centre runs through `centre` (at least two points), lying
/// flat across `up` and facing it; its sides are `thickness` deep below the top.
MeshData Ribbon(const std::vector<Vec3>& centre, float width, float thickness = 0.0f,
                const Vec3& up = Vec3{0, 1, 0});

}  // namespace lv::primitives

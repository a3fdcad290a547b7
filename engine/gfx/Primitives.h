#pragma once
// Generators of the primitive shapes the game is drawn with, centred on the origin with
// unit size (as the engine's built-in shapes): box 1×1×1, sphere diameter 1, capsule
// height 2 and diameter 1 along y, cylinder height 2 and diameter 1 along y, plane 10×10
// facing up.

#include "engine/gfx/MeshData.h"

namespace lv::primitives {

MeshData Box();
MeshData Sphere(int segments = 24, int rings = 16);
MeshData Capsule(int segments = 24, int rings = 8);
MeshData Cylinder(int segments = 24);
MeshData Plane();

}  // namespace lv::primitives

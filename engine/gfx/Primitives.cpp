/*
 * Generates vertices, normals and indices for the built-in shapes. Box and plane are laid out
 * corner by corner; sphere, capsule and cylinder describe a profile of rings that Revolve sweeps
 * around the y axis, the cylinder adding a Disc at each end. Triangles wind counter-clockwise seen
 * from outside, and a profile has to run from bottom to top for that to hold.
 */
#include "engine/gfx/Primitives.h"

#include <vector>
#include <cmath>

namespace lv::primitives {

MeshData Box() {
  MeshData m;
  // One quad per face so each face keeps its own flat normal.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // `u` must be perpendicular to `n`, so the y faces take x instead of y. For n = (1, 0, 0), u
    // is y and v is z, which puts the first corner at (0.5, -0.5, -0.5).
    const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    const uint32_t a = m.AddVertex(c - u * 0.5f - v * 0.5f, n);
    const uint32_t b = m.AddVertex(c + u * 0.5f - v * 0.5f, n);
    const uint32_t d = m.AddVertex(c + u * 0.5f + v * 0.5f, n);
    const uint32_t e = m.AddVertex(c - u * 0.5f + v * 0.5f, n);
    // u × v = n for both choices of u above, so (a, b, d) winds counter-clockwise outside.
    m.AddTriangle(a, b, d);
    m.AddTriangle(a, d, e);
  }
  return m;
}

// A surface of revolution around y: `profile` gives (radius, height, normal radius,
// normal height) per ring from bottom to top; rings are joined into quads.
namespace {
// One ring of a profile: where it lies, and the outward and upward parts of its normal, kept apart
// from the position so that a wall and a curve can share a radius.
struct RingPoint {
  float radius, y, nr, ny;
};

// Appends to `m`, so indices are offset by the vertices already there. `segments` must be at least
// 1, and a profile of fewer than two rings adds no triangles.
void Revolve(MeshData& m, const std::vector<RingPoint>& profile, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (const RingPoint& p : profile) {
    // The last vertex repeats the first one's place, so each ring has segments + 1 vertices and
    // the quads below need no wrap-around.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
      const float cx = std::sin(a), cz = std::cos(a);
      m.AddVertex({p.radius * cx, p.y, p.radius * cz}, glm::normalize(Vec3{p.nr * cx, p.ny, p.nr * cz}));
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // With base 0 and 24 segments the stride is 25, so r = 1, s = 0 joins 25 and 26 to 50 and 51
      // on the ring above.
      const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      m.AddTriangle(a, b, d);
      m.AddTriangle(a, d, c);
    }
  }
}

// A cap has its own vertices with a vertical normal; sharing the wall's would smooth the shading
// over the edge.
void Disc(MeshData& m, float y, float radius, float ny, int segments) {
  const uint32_t centre = m.AddVertex({0, y, 0}, {0, ny, 0});
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * math::Pi * static_cast<float>(s) / static_cast<float>(segments);
    m.AddVertex({radius * std::sin(a), y, radius * std::cos(a)}, {0, ny, 0});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    // The angle runs from +z towards +x, which is counter-clockwise seen from above; a cap facing
    // down needs the order swapped.
    if (ny > 0) {
      m.AddTriangle(centre, first + s, first + s + 1);
    } else {
      m.AddTriangle(centre, first + s + 1, first + s);
    }
  }
}

// Quarter circle from the equator to a pole, as ring points around `centreY`.
void Hemisphere(std::vector<RingPoint>& out, float radius, float centreY, int rings, bool upper) {
  // Both halves go upwards: the lower from pole to equator, the upper from equator to pole, so one
  // can follow the other in a profile.
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = upper ? t * math::Pi / 2 : (t - 1) * math::Pi / 2;  // -90..0 or 0..90
    out.push_back({radius * std::cos(phi), centreY + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
}
}  // namespace

// At the poles the radius shrinks to about 0, so one triangle of each quad there has practically
// no area. The normals stay valid because their y part is ±1.
MeshData Sphere(int segments, int rings) {
  MeshData m;
  std::vector<RingPoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float phi = -math::Pi / 2 + math::Pi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
  Revolve(m, profile, segments);
  return m;
}

// The two equator rings, at y = -0.5 and 0.5, both have level normals; the band Revolve puts
// between them is the straight wall.
MeshData Capsule(int segments, int rings) {
  MeshData m;
  std::vector<RingPoint> profile;
  Hemisphere(profile, 0.5f, -0.5f, rings, false);
  Hemisphere(profile, 0.5f, 0.5f, rings, true);
  Revolve(m, profile, segments);
  return m;
}

// Two rings with level normals make the wall; the caps are separate discs at y = 1 and -1.
MeshData Cylinder(int segments) {
  MeshData m;
  Revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
  Disc(m, 1, 0.5f, 1, segments);
  Disc(m, -1, 0.5f, -1, segments);
  return m;
}

MeshData Plane() {
  MeshData m;
  const Vec3 n{0, 1, 0};
  const uint32_t a = m.AddVertex({-5, 0, -5}, n), b = m.AddVertex({5, 0, -5}, n);
  const uint32_t c = m.AddVertex({5, 0, 5}, n), d = m.AddVertex({-5, 0, 5}, n);
  // Going from `a` to +z and then to +x makes the face point up.
  m.AddTriangle(a, d, c);
  m.AddTriangle(a, c, b);
  return m;
}

}  // namespace lv::primitives

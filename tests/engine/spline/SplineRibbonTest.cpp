// Road strips built along splines: size, facing, texture coordinates, the space they are in.
#include "engine/spline/SplineRibbon.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace lv {
namespace {

// SplineRibbon samples a spline at even steps and lays a pair of vertices, left then right, across
// it at each sample. The tests check the strip's counts, facing and texture coordinates, the space
// its vertices are in, and the empty mesh that unusable input gives. The last one hands a strip to
// a mesh shape and casts rays at it, so geometry, placement and physics have to agree.
class SplineRibbonTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(SplineRibbonTest, HelloWorldStraightStrip) {
  Spline& road = engine.CreateObject("Road").AddComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}});
  const MeshRef mesh = SplineRibbon::Build(road, {.width = 4, .step = 1});
  ASSERT_EQ(mesh->Vertices().size(), 22u) << "eleven cross-sections, two vertices each";
  // Ten stretches between the eleven cross-sections, each with two triangles of three indices: 10
  // × 2 × 3 = 60.
  EXPECT_EQ(mesh->Indices().size(), 60u);
  // The edges lie half the width to either side of the spline, here 2 units.
  EXPECT_EQ(mesh->Vertices()[0], Vec3(-2, 0, 0));
  EXPECT_EQ(mesh->Vertices()[1], Vec3(2, 0, 0));
  EXPECT_NEAR(mesh->Vertices()[21].z, 10, 1e-4f);
  EXPECT_NEAR(mesh->UVs()[21].y, 10, 1e-3f) << "V counts world units";
  EXPECT_EQ(mesh->UVs()[21].x, 1);
  for (const Vec3& n : mesh->Normals()) EXPECT_NEAR(n.y, 1, 1e-5f);
  // Every triangle faces up (counter-clockwise seen from above).
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vec3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
    EXPECT_GT(n.y, 0) << "triangle " << i / 3;
  }
  EXPECT_NEAR(mesh->LocalBounds().Size().x, 4, 1e-4f);
}

TEST_F(SplineRibbonTest, BuiltInTheSpaceOfTheDrawingObject) {
  SceneObject& piece = engine.CreateObject("Piece");
  piece.SetPosition({10, 0, 0});
  // The quarter turn points the piece's +z along world +x, so the road's end lies at x = 10 + 6 =
  // 16 in the world.
  piece.SetEulerAngles({0, 90, 0});
  Spline& road = piece.AddComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 6}});
  const MeshRef local = SplineRibbon::Build(road, {.width = 2, .step = 3}, &piece);
  EXPECT_NEAR(local->Vertices().back().z, 6, 1e-4f) << "in the piece's own space";
  // The last vertex is on the right edge, so its local x is half the width of 2.
  EXPECT_NEAR(local->Vertices().back().x, 1, 1e-4f);
  const MeshRef world = SplineRibbon::Build(road, {.width = 2, .step = 3});
  EXPECT_NEAR(world->Vertices().back().x, 16, 1e-4f) << "in world space without one";
}

TEST_F(SplineRibbonTest, BadInputGivesAnEmptyMesh) {
  Spline& road = engine.CreateObject("Road").AddComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}});
  Spline& point = engine.CreateObject("Point").AddComponent<Spline>(std::vector<Vec3>{{0, 0, 0}});
  // Each case spoils one thing only: the width, the step, or a spline whose single point gives it
  // no length.
  EXPECT_TRUE(SplineRibbon::Build(road, {.width = 0})->Vertices().empty());
  EXPECT_TRUE(SplineRibbon::Build(road, {.step = -1})->Vertices().empty());
  EXPECT_TRUE(SplineRibbon::Build(point, {})->Vertices().empty());
}

TEST_F(SplineRibbonTest, AStripIsGroundForRaycastsAsAMeshShape) {
  // A road piece that bends right: its strip, built in the piece's space, is its ground.
  SceneObject& piece = engine.CreateObject("Piece");
  piece.SetPosition({0, 2, 0});
  Spline& road = piece.AddComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {5, 0, 18}, {12, 0, 22}});
  // The mesh must be in the piece's space, since the shape adds the piece's placement. Built in
  // world space, the height of 2 would count twice and the ground would be at 4.
  piece.AddComponent<MeshShape>(SplineRibbon::Build(road, {.width = 4, .step = 0.5f}, &piece));
  PhysicsWorld& physics = engine.Service<PhysicsWorld>();
  for (float r : {0.1f, 0.5f, 0.8f}) {
    const Vec3 centre = road.PositionAt(r);
    // Up crossed with the tangent points to the right of travel: for a tangent along +z it is +x.
    const Vec3 side = glm::normalize(glm::cross(math::Up, road.TangentAt(r)));
    RaycastHit hit;
    // The edge is 2 units from the centre, so a ray at 1.5 must hit and one at 2.5 must miss. Both
    // start 5 above the road and reach 5 below it.
    ASSERT_TRUE(physics.Raycast(centre + Vec3{0, 5, 0} + side * 1.5f, {0, -1, 0}, hit, 10)) << "on the road at " << r;
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_EQ(hit.object, &piece);
    EXPECT_FALSE(physics.Raycast(centre + Vec3{0, 5, 0} + side * 2.5f, {0, -1, 0}, 10)) << "beside the road at " << r;
  }
}

}  // namespace
}  // namespace lv

// The outlines of the contact shapes as rays and bounds see them: sizes, axes, centres,
// rotation and world scale, and changes of size at run time.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

// Bullet's ray cast against convex outlines is exact to about a centimetre on long sides.
constexpr float kRayTolerance = 0.015f;

// Outlines are measured from outside by casting rays at shapes placed around the origin, so a test
// sees what the physics world holds and not the sizes stored in the components. Size changes are
// measured straight away, while scale changes at run time are given a tick first.
class ShapeOutlineTest : public PhysicsFixture {
 protected:
  /// How far from the origin a ray coming in along `direction` meets the outline (-1: missed).
  float SurfaceAlong(const Vec3& direction) {
    // `direction` must have unit length, for the start lies 50 units back along it. A box with
    // half height 2 is hit after 48 units, which gives 50 - 48 = 2. The nearest hit counts, so a
    // larger shape at the origin hides a smaller one.
    RaycastHit hit;
    const Vec3 origin = -direction * 50.0f;
    if (!World().Raycast(origin, direction, hit)) return -1;
    return 50.0f - hit.distance;  // distance of the surface from the origin
  }
};

TEST_F(ShapeOutlineTest, SizesAxesAndScales) {
  // Box sizes are full lengths: (2, 4, 6) scaled by (2, 1, 0.5) is (4, 4, 3), with halves 2, 2 and
  // 1.5. A capsule's height includes its round ends, so height 3 reaches 1.5. Its radius takes the
  // larger scale across its axis: 0.5 * 2 = 1 both ways, even where z is not scaled. A negative
  // distance in the table means that direction is not measured, as for the flat mesh seen edge-on.
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> make;
    Vec3 scale;
    float up, right, forward;  // surface distance from the centre along +y, +x, +z
  } cases[] = {
      {"box", [](SceneObject& o) { o.AddComponent<BoxShape>(Vec3(2, 4, 6)); }, Vec3(1), 2, 1, 3},
      {"scaled box", [](SceneObject& o) { o.AddComponent<BoxShape>(Vec3(2, 4, 6)); }, Vec3(2, 1, 0.5f), 2, 2, 1.5f},
      {"mirrored box", [](SceneObject& o) { o.AddComponent<BoxShape>(Vec3(2)); }, Vec3(-1, 1, 1), 1, 1, 1},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereShape>(0.5f); }, Vec3(1), 0.5f, 0.5f, 0.5f},
      {"sphere takes the largest axis", [](SceneObject& o) { o.AddComponent<SphereShape>(0.5f); }, Vec3(1, 3, 1),
       1.5f, 1.5f, 1.5f},
      {"capsule along y", [](SceneObject& o) { o.AddComponent<CapsuleShape>(0.5f, 3.0f); }, Vec3(1), 1.5f, 0.5f,
       0.5f},
      {"capsule along x",
       [](SceneObject& o) { o.AddComponent<CapsuleShape>(0.5f, 3.0f, CapsuleShape::Axis::X); }, Vec3(1), 0.5f,
       1.5f, 0.5f},
      {"capsule along z",
       [](SceneObject& o) { o.AddComponent<CapsuleShape>(0.5f, 3.0f, CapsuleShape::Axis::Z); }, Vec3(1), 0.5f,
       0.5f, 1.5f},
      {"short capsule is a sphere", [](SceneObject& o) { o.AddComponent<CapsuleShape>(1.0f, 1.0f); }, Vec3(1), 1,
       1, 1},
      {"scaled capsule", [](SceneObject& o) { o.AddComponent<CapsuleShape>(0.5f, 2.0f); }, Vec3(2, 2, 1), 2, 1, 1},
      {"mesh", [](SceneObject& o) { o.AddComponent<MeshShape>(Quad(2)); }, Vec3(1, 1, 3), 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = Object("Parent", {0, 0, 0});
    // The scale sits on the parent, so the shape has to use its world scale; its own local scale
    // stays 1.
    parent.SetLocalScale(c.scale);
    SceneObject& shape = parent.CreateChild(c.name);
    c.make(shape);
    EXPECT_NEAR(SurfaceAlong({0, -1, 0}), c.up, kRayTolerance);
    if (c.right >= 0) {
      EXPECT_NEAR(SurfaceAlong({-1, 0, 0}), c.right, kRayTolerance);
    }
    if (c.forward >= 0) {
      EXPECT_NEAR(SurfaceAlong({0, 0, -1}), c.forward, kRayTolerance);
    }
    parent.Destroy();
    // The next case stands at the same origin, so the old shape must have left the world before
    // its rays are cast.
    engine.Tick(kStep);
  }
}

// The local centre is scaled, turned and then added to the position: 3 * 2 = 6 along +x from 10
// gives 16. The two rays check that the outline itself moved there, and not just the reported
// bounds.
TEST_F(ShapeOutlineTest, CentreTurnsAndScalesWithTheObject) {
  SceneObject& o = Object("Arm", {10, 0, 0});
  o.SetEulerAngles({0, 90, 0});  // local +z is world +x
  o.SetLocalScale(Vec3(2));
  BoxShape& box = o.AddComponent<BoxShape>(Vec3(1));
  box.SetCenter({0, 0, 3});  // 6 world units along +x
  const Bounds bounds = box.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 16, 1e-3f);
  EXPECT_NEAR(bounds.center.y, 0, 1e-3f);
  EXPECT_NEAR(bounds.extents.y, 1, 0.05f) << "half of 1 at scale 2, plus Bullet's margin at most";
  EXPECT_TRUE(World().Raycast({16, 10, 0}, {0, -1, 0}));
  EXPECT_FALSE(World().Raycast({10, 10, 0}, {0, -1, 0}));
  BoxShape& loose = Object("Loose", {0, 0, 0}).AddComponent<BoxShape>();
  loose.SetEnabled(false);
  EXPECT_EQ(loose.WorldBounds(), Bounds()) << "empty out of the world";
}

TEST_F(ShapeOutlineTest, SizeChangesAtRunTimeRebuildTheOutline) {
  SceneObject& o = Object("Ball", {0, 0, 0});
  SphereShape& sphere = o.AddComponent<SphereShape>(0.5f);
  EXPECT_NEAR(SurfaceAlong({0, -1, 0}), 0.5f, 1e-3f);
  sphere.SetRadius(2);
  EXPECT_NEAR(SurfaceAlong({0, -1, 0}), 2, 1e-3f);
  // The sphere of radius 2 is still here and hides this box until its half height grows to 5.
  BoxShape& box = Object("Box", {0, 0, 0}).AddComponent<BoxShape>(Vec3(1));
  box.SetSize({1, 10, 1});
  EXPECT_NEAR(SurfaceAlong({0, -1, 0}), 5, kRayTolerance);
  box.SetEnabled(false);
  // The sizes differ between the two box checks, so an outline kept from before the box was
  // disabled would still measure 5 instead of 10.
  box.SetSize({1, 20, 1});  // out of the world: taken when it joins again
  box.SetEnabled(true);
  EXPECT_NEAR(SurfaceAlong({0, -1, 0}), 10, kRayTolerance);
}

// Covers a static trigger, a solid part of a body and a trigger part of a body, each rescaled
// while in the world.
TEST_F(ShapeOutlineTest, ScalingAtRunTimeReshapesStaticAndBodyParts) {
  SceneObject& pickup = Object("Pickup", {0, 0, 0});
  pickup.AddComponent<SphereShape>(0.5f).SetTrigger(true);
  SceneObject& cart = Object("Cart", {10, 0, 0});
  // Kinematic, so the cart does not fall during the ticks and the rays at x = 10 keep finding its
  // parts.
  cart.AddComponent<RigidBody>().SetKinematic(true);
  SceneObject& crate = cart.CreateChild("Crate");
  crate.AddComponent<BoxShape>(Vec3(1));
  SceneObject& flag = cart.CreateChild("Flag");
  flag.AddComponent<BoxShape>(Vec3(1)).SetTrigger(true);
  // Far enough that the parts never overlap: at scale 4 the crate reaches z = 2 and the flag
  // starts at z = 3.
  flag.SetLocalPosition({0, 0, 5});
  // Each scale replaces the one before. Were they multiplied together, the second pass would give
  // 8 instead of 4, and the last pass checks that an outline can shrink again.
  for (float scale : {2.0f, 4.0f, 1.0f}) {
    pickup.SetLocalScale(Vec3(scale));
    crate.SetLocalScale(Vec3(scale));
    flag.SetLocalScale(Vec3(scale));
    engine.Tick(kStep);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 50, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f * scale, kRayTolerance);
    ASSERT_TRUE(World().Raycast({10, 50, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f * scale, kRayTolerance);
    // The hit names the child that carries the shape, not the cart that carries the body.
    EXPECT_EQ(hit.object, &crate);
    ASSERT_TRUE(World().Raycast({10, 50, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f * scale, kRayTolerance);
    EXPECT_EQ(hit.object, &flag);
  }
}

}  // namespace
}  // namespace lv

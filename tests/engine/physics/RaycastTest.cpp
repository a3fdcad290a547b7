// Raycasts: against a road mesh with and without its layer in the mask, scale and
// placement followed, triggers, compound parts named, and rays that can hit nothing.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

// Casts rays into small scenes built afresh for each test and compares the reported hit with
// points worked out by hand. Most rays point straight down, so the hit's y is the top face of
// whatever they meet, and a wrong placement, scale or layer shows up as another height, another
// object or a miss. One form of the query fills a RaycastHit and the other only answers yes or no.
// Many tests cast right after building or changing the scene, with no tick between, so the world
// has to be current when the ray is cast.
class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, HelloWorldARayDownFindsTheRoad) {
  SceneObject& road = Object("Road", {0, 1, 0}, 8);
  road.AddComponent<MeshShape>(Quad(5));

  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({1, 10, 2}, {0, -1, 0}, hit, 100, 1u << 8));
  EXPECT_NEAR(hit.point.x, 1, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2, 1e-4f);
  // The quad lies at y = 1 and the ray starts at y = 10, so the distance is 10 - 1 = 9.
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << "the normal faces the ray's origin";
  EXPECT_EQ(hit.object, &road);
  EXPECT_EQ(hit.shape, road.GetComponent<MeshShape>());
  // The road has a shape but no RigidBody component on it, so the hit carries no body.
  EXPECT_EQ(hit.rigidBody, nullptr);
}

TEST_F(RaycastTest, LayerMaskDecidesWhatCounts) {
  Object("Road", {0, 0, 0}, 8).AddComponent<MeshShape>(Quad(5));
  // A mask has one bit for each layer, and the road counts when bit 8 is set. The last case adds a
  // bit for a layer nobody uses yet, which must not spoil the match.
  struct Case {
    uint32_t mask;
    bool hits;
  } cases[] = {{1u << 8, true}, {kAllLayers, true}, {1u << 0, false}, {~(1u << 8), false}, {0, false},
               {(1u << 8) | (1u << 31), true}};
  for (const Case& c : cases) {
    // The road is 5 away and the limit is 10, so distance never decides here and the mask alone
    // does.
    EXPECT_EQ(World().Raycast({0, 5, 0}, {0, -1, 0}, 10, c.mask), c.hits) << "mask " << c.mask;
  }
  // Layer 31 is a layer like any other.
  Object("High", {0, 2, 0}, 31).AddComponent<BoxShape>(Vec3(1));
  RaycastHit hit;
  // The literal is unsigned because shifting a signed 1 into bit 31 would leave the range of int.
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 31));
  EXPECT_EQ(hit.object->Name(), "High");
}

TEST_F(RaycastTest, MaxDistanceAndBadRaysHitNothing) {
  Object("Road", {0, 0, 0}, 8).AddComponent<MeshShape>(Quad(5));
  // The road is exactly 5 below the origin, so 4.9 stops short of it and 5.1 reaches it.
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 4.9f));
  EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, 5.1f));
  EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -3, 0}, 5.1f)) << "the direction's length does not matter";
  // A zero vector cannot be normalized, so the expected answer is a plain miss. The two limits
  // below, zero and negative, must give the same.
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, 0, 0}, 100)) << "no direction";
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 0));
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, -3));
  EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0})) << "infinite by default";
  EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, 1, 0})) << "pointing away";
}

TEST_F(RaycastTest, FollowsPlacementAndScaleOfTheObject) {
  SceneObject& parent = Object("Parent", {0, 0, 0});
  SceneObject& box = parent.CreateChild("Box");
  // The centre is an offset in the object's own space, so the box spans y 0 to 2 now, and a scale
  // on the parent has to stretch the offset along with the size.
  box.AddComponent<BoxShape>(Vec3(2)).SetCenter({0, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);

  parent.SetLocalScale(Vec3(2));  // the box is now 4 high, its centre at 2
  engine.Tick(kStep);
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 4, 1e-3f);

  // The doubled box is 4 wide and now spans x 18 to 22, so the old ray at x = 0 has nothing left
  // to meet.
  parent.SetPosition({20, 0, 0});
  engine.Tick(kStep);
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(World().Raycast({20, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
}

TEST_F(RaycastTest, MovedShapesAreSeenByTheNextFrameOrAfterAnExplicitSync) {
  SceneObject& box = Object("Box", {0, 0, 0});
  box.AddComponent<BoxShape>(Vec3(1));
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}));
  box.SetPosition({5, 0, 0});
  // Called in place of a tick: the box must have left x = 0 and span 4.5 to 5.5 with no simulation
  // step run.
  World().SyncTransforms();
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}));
  EXPECT_TRUE(World().Raycast({5, 10, 0}, {0, -1, 0}));
}

// A ray sees every move made before it, in the same frame too, of the shape's object or
// of an ancestor, however many rays came before.
TEST_F(RaycastTest, RaysSeeMovesOfTheShapeOrItsAncestorsMadeEarlierInTheSameFrame) {
  SceneObject& parent = Object("Parent", {0, 0, 0});
  SceneObject& box = parent.CreateChild("Box");
  box.AddComponent<BoxShape>(Vec3(1));
  SceneObject& ground = Object("Ground", {0, -5, 0});
  // A wide floor under everything, so that a ray missing the box names the ground. That tells "the
  // box moved away" from "the ray found nothing at all".
  ground.AddComponent<BoxShape>(Vec3(100, 1, 100));
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
  parent.SetPosition({5, 0, 0});
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &ground);
  ASSERT_TRUE(World().Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
  // A local move with the parent at x = 5 puts the box at (5, 0, 5) in the world.
  box.SetLocalPosition({0, 0, 5});
  ASSERT_TRUE(World().Raycast({5, 10, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
  // The scale also multiplies the child's local offset, so z goes from 5 to 5 * 4 = 20. The box
  // then spans x 3 to 7, which is why x = 6.9 hits only if the new size is seen, and its top is at
  // y = 2.
  parent.SetLocalScale(Vec3(4));  // the box is now 4 wide around (5, 0, 20)
  ASSERT_TRUE(World().Raycast({6.9f, 10, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  box.GetComponent<BoxShape>()->SetEnabled(false);
  parent.SetPosition({0, 0, 0});  // a shape out of the world is no longer followed
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &ground);
  // The parent moved while the shape was disabled, so joining again must take the placement of
  // now, (0, 0, 20), and not the one it left with.
  box.GetComponent<BoxShape>()->SetEnabled(true);
  ASSERT_TRUE(World().Raycast({0, 10, 20}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &box);
}

TEST_F(RaycastTest, TriggersCountUnlessAskedNotTo) {
  SceneObject& ground = Object("Ground", {0, 0, 0});
  ground.AddComponent<BoxShape>(Vec3(10, 1, 10));
  SceneObject& zone = Object("Zone", {0, 3, 0});
  // The zone spans y 2 to 4, above the ground's top at 0.5, so a ray from above meets it first
  // unless triggers are left out.
  zone.AddComponent<BoxShape>(Vec3(2)).SetTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &zone);
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, kAllLayers, false));
  EXPECT_EQ(hit.object, &ground);
  // Turning the flag off at run time makes it a solid shape again.
  zone.GetComponent<BoxShape>()->SetTrigger(false);
  ASSERT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, kAllLayers, false));
  EXPECT_EQ(hit.object, &zone);
}

TEST_F(RaycastTest, DisabledShapesAreGoneAndComeBack) {
  SceneObject& box = Object("Box", {0, 0, 0});
  BoxShape& shape = box.AddComponent<BoxShape>(Vec3(1));
  shape.SetEnabled(false);
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}));
  EXPECT_FALSE(shape.InWorld());
  shape.SetEnabled(true);
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}));
  // Deactivating the whole object must take its shape out as well, though the shape itself is
  // still enabled.
  box.SetActive(false);
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}));
  EXPECT_EQ(World().ShapeCount(), 0);
}

TEST_F(RaycastTest, PartsOfABodyAreNamedOneByOne) {
  SceneObject& car = Object("Car", {0, 0, 0}, 3);
  RigidBody& body = car.AddComponent<RigidBody>();
  body.SetKinematic(true);
  SceneObject& left = car.CreateChild("Left");
  left.SetLocalPosition({-2, 0, 0});
  left.SetLayer(3);
  left.AddComponent<SphereShape>(0.5f);
  SceneObject& right = car.CreateChild("Right");
  right.SetLocalPosition({2, 0, 0});
  // The car and the left part are on layer 3. Only this part differs, so a ray with the mask for
  // layer 3 shows whether the part's own layer is tested or that of the body's object.
  right.SetLayer(4);
  right.AddComponent<BoxShape>(Vec3(1));
  // The car has no shape of its own: both shapes sit on children and are gathered by the body on
  // their parent.
  ASSERT_EQ(body.Shapes().size(), 2u);

  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &right);
  EXPECT_EQ(hit.rigidBody, &body);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  ASSERT_TRUE(World().Raycast({-2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &left);
  // The mask is tested part by part.
  EXPECT_FALSE(World().Raycast({2, 10, 0}, {0, -1, 0}, 100, 1u << 3));
  EXPECT_TRUE(World().Raycast({-2, 10, 0}, {0, -1, 0}, 100, 1u << 3));
}

TEST_F(RaycastTest, ARayForAnotherLayerPassesThroughABodyToTheGroundBelow) {
  Object("Ground", {0, -2, 0}, 8).AddComponent<BoxShape>(Vec3(10, 1, 10));
  SceneObject& runner = Object("Runner", {0, 0, 0}, 3);
  runner.AddComponent<RigidBody>().SetKinematic(true);
  runner.AddComponent<CapsuleShape>(0.3f, 1.7f);
  SceneObject& veil = runner.CreateChild("Veil");
  veil.SetLocalPosition({0, -0.5f, 0});
  veil.SetLayer(4);
  // The veil's top is at y = -0.4, below the top of the capsule, so a ray for layer 4 has to pass
  // through another part of the same body to reach it.
  veil.AddComponent<BoxShape>(Vec3(1, 0.2f, 1));

  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, 1u << 8));
  EXPECT_EQ(hit.object->Name(), "Ground");
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, 1u << 4));
  EXPECT_EQ(hit.object, &veil);
  // Layers are read as they are when the ray is cast.
  veil.SetLayer(8);
  // The same ray and mask as the first one, which found the ground at -1.5. The veil lies higher
  // and now shares that layer, so it is the nearer match.
  ASSERT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, 1u << 8));
  EXPECT_EQ(hit.object, &veil);
  EXPECT_EQ(hit.rigidBody, runner.GetComponent<RigidBody>());
}

TEST_F(RaycastTest, OfShapesHitAtTheSameDistanceTheOneThatJoinedFirstIsTheAnswer) {
  // A branch laid flush with the road it leaves: where both lie under the ray, which one it
  // names must not depend on how long each has been in the world or on what moves near it.
  struct Case {
    bool roadFirst;
    int stepsBetween;
    bool runnerNear;  // keeps the still shapes among what moving objects can reach
  } cases[] = {{true, 0, false}, {false, 0, false}, {true, 5, false},
               {false, 5, false}, {true, 5, true}, {false, 5, true}};
  for (const Case& c : cases) {
    // Each case gets its own engine, so pieces laid by earlier cases cannot tie with these.
    Engine fresh;
    PhysicsWorld& world = fresh.Service<PhysicsWorld>();
    if (c.runnerNear) {
      SceneObject& runner = fresh.CreateObject("Runner");
      runner.SetPosition({0, 1, 0});
      runner.AddComponent<RigidBody>().SetKinematic(true);
      runner.AddComponent<SphereShape>(0.5f);
    }
    const auto lay = [&fresh](const char* name) {
      SceneObject& piece = fresh.CreateObject(name);
      piece.SetLayer(8);
      piece.AddComponent<MeshShape>(Quad(5));
    };
    lay(c.roadFirst ? "Road" : "Right branch");
    // Ticks between the two pieces let the first settle into the world before the second joins;
    // with zero, both join before the first tick.
    for (int i = 0; i < c.stepsBetween; ++i) fresh.Tick(kStep);
    lay(c.roadFirst ? "Right branch" : "Road");
    fresh.Tick(kStep);
    const std::string first = c.roadFirst ? "Road" : "Right branch";
    // Both origins are 3 above the flush pieces, so the two distances tie, and both are clear of
    // the runner's sphere around x = 0, z = 0.
    for (const Vec3 origin : {Vec3(1, 3, 2), Vec3(-4, 3, -1)}) {
      RaycastHit hit;
      ASSERT_TRUE(world.Raycast(origin, {0, -1, 0}, hit, 10, 1u << 8));
      EXPECT_EQ(hit.object->Name(), first) << "steps between " << c.stepsBetween << ", runner " << c.runnerNear;
      EXPECT_NEAR(hit.distance, 3, 1e-5f);
      EXPECT_NEAR(hit.point.y, 0, 1e-5f);
    }
  }
  // Nearer by any margin still wins, whenever it joined.
  Object("Road", {0, 0, 0}, 8).AddComponent<MeshShape>(Quad(5));
  Steps(5);
  // Joins last but lies 0.001 higher, so the ray from y = 3 meets it at 2.999. The tolerance of
  // 1e-5 below is fine enough to tell that from 3.
  Object("Kerb", {0, 0.001f, 0}, 8).AddComponent<MeshShape>(Quad(5));
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast({1, 3, 2}, {0, -1, 0}, hit, 10, 1u << 8));
  EXPECT_EQ(hit.object->Name(), "Kerb");
  EXPECT_NEAR(hit.distance, 2.999f, 1e-5f);
}

TEST_F(RaycastTest, BadShapeDataIsReportedAndLeavesNoOutline) {
  LogCapture log;
  SceneObject& empty = Object("Empty", {0, 0, 0});
  empty.AddComponent<MeshShape>(std::make_shared<Mesh>("Nothing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshShape on 'Empty': the mesh 'Nothing' has no triangles"));
  Object("Primitive", {0, 0, 0}).AddComponent<MeshShape>(Mesh::Primitive(PrimitiveType::Box));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshShape on 'Primitive'"));
  Object("Unset", {0, 0, 0}).AddComponent<MeshShape>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshShape on 'Unset': no mesh is set"));
  // All three objects stand at the origin, so this one ray would meet an outline left by any of
  // them.
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}));

  SceneObject& ball = Object("Ball", {0, 0, 0});
  SphereShape& sphere = ball.AddComponent<SphereShape>(1.0f);
  // A refused radius must leave the old one in force: the sphere keeps radius 1 and can still be
  // hit.
  sphere.SetRadius(-1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SphereShape on 'Ball'"));
  EXPECT_FLOAT_EQ(sphere.Radius(), 1.0f);
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(RaycastTest, MeshShapeFollowsChangesOfItsMesh) {
  MeshRef mesh = Quad(1);
  Object("Road", {0, 0, 0}).AddComponent<MeshShape>(mesh);
  EXPECT_FALSE(World().Raycast({3, 10, 0}, {0, -1, 0}));
  // The test and the shape share this mesh. Its half width grows from 1 to 5, so x = 3 goes from
  // outside to inside once a tick has run.
  mesh->SetGeometry({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  engine.Tick(kStep);
  EXPECT_TRUE(World().Raycast({3, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace lv

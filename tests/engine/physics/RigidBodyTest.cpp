// Rigid bodies: kinematic and dynamic at run time, gravity, force modes, drag, the
// explosion push, placement written back and teleports by code.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

// Each test builds balls, steps the world a fixed number of times and compares speed or placement
// with a value worked out by hand. Fifty steps make one second. Tests that measure a push, drag or
// spin first set world gravity to zero, since otherwise the fall would mix into the numbers.
class RigidBodyTest : public PhysicsFixture {
 protected:
  // The radius of 0.5 counts in the explosion test, where distance is taken to the surface, and
  // the default mass of 1 makes an impulse equal to the speed it gives.
  RigidBody& Ball(const Vec3& position, float mass = 1) {
    SceneObject& ball = Object("Ball", position);
    RigidBody& body = ball.AddComponent<RigidBody>();
    body.SetMass(mass);
    ball.AddComponent<SphereShape>(0.5f);
    return body;
  }
};

// The first 50 steps must leave no stored fall speed, or the ball would drop too far once
// released. Adding up the speed step by step gives 9.81 * 0.02 * 0.02 * 1275 = 5.0 units rather
// than the exact 4.9, which the tolerance of 0.2 covers.
TEST_F(RigidBodyTest, AKinematicBodyMadeDynamicFalls) {
  RigidBody& body = Ball({0, 10, 0});
  body.SetKinematic(true);
  Steps(50);
  EXPECT_FLOAT_EQ(body.Owner().Position().y, 10) << "kinematic: ignores gravity";
  EXPECT_EQ(body.Velocity(), Vec3(0));
  body.SetKinematic(false);
  Steps(50);  // one second of free fall: about 4.9 units
  EXPECT_NEAR(body.Owner().Position().y, 10 - 4.9f, 0.2f);
  EXPECT_NEAR(body.Velocity().y, -9.81f, 0.3f);
}

TEST_F(RigidBodyTest, GravityFlagAndWorldGravity) {
  RigidBody& floating = Ball({0, 10, 0});
  floating.SetUseGravity(false);
  RigidBody& sideways = Ball({10, 10, 0});
  // Set after both bodies exist, so the new gravity has to reach bodies already in the world.
  World().SetGravity({1, 0, 0});
  Steps(50);
  EXPECT_NEAR(floating.Owner().Position().y, 10, 1e-4f);
  EXPECT_NEAR(floating.Owner().Position().x, 0, 1e-4f);
  EXPECT_NEAR(sideways.Velocity().x, 1, 0.05f);
  // Turning the flag on again must pick up the world's present gravity along x, not the one in
  // force when the body was made.
  floating.SetUseGravity(true);
  Steps(50);
  EXPECT_NEAR(floating.Velocity().x, 1, 0.05f);
}

// Mass 2 tells the modes apart: an impulse of 10 gives 10 / 2 = 5, a force gives that times the
// step length, and the other two modes ignore mass.
TEST_F(RigidBodyTest, ForceModesScaleByMassOrNot) {
  World().SetGravity(Vec3(0));
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // speed after one step of a push of 10 along x
  } cases[] = {{ForceMode::VelocityChange, 2, 10}, {ForceMode::Impulse, 2, 5},
               {ForceMode::Acceleration, 2, 10 * kStep}, {ForceMode::Force, 2, 5 * kStep}};
  float x = 0;
  for (const Case& c : cases) {
    RigidBody& body = Ball({x, 0, 0}, c.mass);
    // Earlier balls stay in the world, so each new one stands 10 further along and cannot touch
    // them.
    x += 10;
    body.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-3f) << "a push lasts one step";
  }
}

TEST_F(RigidBodyTest, ForcesDoNothingOnKinematicBodies) {
  RigidBody& body = Ball({0, 0, 0});
  body.SetKinematic(true);
  body.AddForce({100, 0, 0}, ForceMode::VelocityChange);
  body.AddExplosionForce(100, {-1, 0, 0}, 5);
  // If this velocity were followed, ten steps would carry the body one unit along x; the exact
  // comparison below allows no movement.
  body.SetVelocity({5, 0, 0});
  Steps(10);
  EXPECT_EQ(body.Owner().Position(), Vec3(0));
}

// The rule divides by 1 + drag * step: 10 / 1.02 = 9.804. Multiplying by 1 - drag * step would
// give 9.800, and the tolerance of 0.001 is tight enough to tell the two apart.
TEST_F(RigidBodyTest, DragSlowsByTheStatedRule) {
  World().SetGravity(Vec3(0));
  RigidBody& body = Ball({0, 0, 0});
  body.SetDrag(1);
  body.SetVelocity({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 10 / (1 + kStep), 1e-3f);
}

TEST_F(RigidBodyTest, TorqueSpinsAndAngularDragSlowsTheSpin) {
  World().SetGravity(Vec3(0));
  RigidBody& body = Ball({0, 0, 0});
  // Any angular drag would already slow the spin in the first step, and the reading of 3 would
  // fail.
  body.SetAngularDrag(0);
  body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(body.AngularVelocity().y, 3, 1e-3f) << "a change of spin, whatever the inertia";
  body.SetAngularDrag(2);
  Steps(1);
  EXPECT_NEAR(body.AngularVelocity().y, 3 / (1 + 2 * kStep), 1e-3f);
  EXPECT_NEAR(glm::length(body.Velocity()), 0, 1e-5f) << "turning in place";
}

TEST_F(RigidBodyTest, ExplosionPushesAwayFromTheLoweredCentre) {
  World().SetGravity(Vec3(0));
  // With its centre 3 away and a radius of 0.5, the near surface is 2.5 from the blast. The other
  // ball's surface is 29.5 away, well outside the radius of 10.
  RigidBody& east = Ball({3, 0, 0});
  RigidBody& far = Ball({30, 0, 0});
  east.AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  far.AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  Steps(1);
  const Vec3 v = east.Velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_NEAR(v.y, 0, 1e-4f);
  // Distance to the ball's surface is 2.5 of 10: three quarters of the strength.
  EXPECT_NEAR(v.x, 7.5f, 0.05f);
  EXPECT_EQ(far.Velocity(), Vec3(0)) << "beyond the radius";

  // Lowering the centre by 3 puts it at (0, -3, 0), so the direction to this ball is (0, 3, 3),
  // with equal parts up and forward.
  RigidBody& lifted = Ball({0, 0, 3});
  lifted.AddExplosionForce(10, {0, 0, 0}, 10, 3, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(lifted.Velocity().y, 0) << "an upward modifier lifts";
  EXPECT_GT(lifted.Velocity().z, 0);
  EXPECT_NEAR(lifted.Velocity().y, lifted.Velocity().z, 1e-3f) << "the centre sits 3 below: 45 degrees";
}

// The spin follows the cross product of arm and push: (1, 0, 0) x (0, 0, 10) = (0, -10, 0), hence
// the negative y. The same push also moves the whole body along z.
TEST_F(RigidBodyTest, ForceAtAPointSpinsTheBody) {
  World().SetGravity(Vec3(0));
  RigidBody& body = Ball({0, 0, 0});
  body.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(body.Velocity().z, 0);
  EXPECT_LT(body.AngularVelocity().y, 0) << "a push forward on the right turns it left (about -y)";
}

TEST_F(RigidBodyTest, MovingADynamicBodyByCodeTeleportsIt) {
  RigidBody& body = Ball({0, 10, 0});
  Steps(10);
  // The body is already falling here. The step must take the new placement in before writing its
  // own result back, or the object would return to x = 0.
  body.Owner().SetPosition({5, 20, 0});
  Steps(1);
  EXPECT_NEAR(body.Owner().Position().x, 5, 1e-4f);
  EXPECT_GT(body.Owner().Position().y, 19.5f);
  EXPECT_NEAR(body.Position().x, 5, 1e-4f);
}

TEST_F(RigidBodyTest, BadMassIsRefusedAndVelocityWaitsForTheWorld) {
  // The capture has to exist before the bad mass is set, or the error would go unseen.
  LogCapture log;
  SceneObject& o = Object("Crate", {0, 0, 0});
  // Inactive before the body is added, so mass and velocity are set while it is out of the world
  // and must be kept until it joins.
  o.SetActive(false);
  RigidBody& body = o.AddComponent<RigidBody>();
  body.SetMass(0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "RigidBody on 'Crate'"));
  EXPECT_FLOAT_EQ(body.Mass(), 1);
  body.SetVelocity({0, 3, 0});
  World().SetGravity(Vec3(0));
  o.SetActive(true);
  EXPECT_TRUE(body.InWorld());
  Steps(1);
  EXPECT_NEAR(body.Velocity().y, 3, 1e-4f);
}

// A shape belongs to the nearest enabled body on its own object or above it. Each change is
// checked with no step between, so shapes must be handed over at once as bodies are added or
// disabled.
TEST_F(RigidBodyTest, ShapesMoveBetweenBodiesAsBodiesComeAndGo) {
  SceneObject& root = Object("Root", {0, 0, 0});
  RigidBody& outer = root.AddComponent<RigidBody>();
  outer.SetKinematic(true);
  SceneObject& part = root.CreateChild("Part");
  BoxShape& box = part.AddComponent<BoxShape>(Vec3(1));
  EXPECT_EQ(box.AttachedRigidBody(), &outer);
  RigidBody& inner = part.AddComponent<RigidBody>();
  EXPECT_EQ(box.AttachedRigidBody(), &inner);
  EXPECT_TRUE(outer.Shapes().empty());
  inner.SetEnabled(false);
  EXPECT_EQ(box.AttachedRigidBody(), &outer);
  outer.SetEnabled(false);
  EXPECT_EQ(box.AttachedRigidBody(), nullptr);
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0})) << "a static shape now";
}

TEST_F(RigidBodyTest, ASleepingBodyFallsWhenItsGroundGoes) {
  SceneObject& ground = Object("Ground", {0, 0, 0});
  BoxShape& floor = ground.AddComponent<BoxShape>(Vec3(10, 1, 10));
  RigidBody& body = Ball({0, 1.5f, 0});
  // Six seconds: the ball drops half a unit onto the floor's top at 0.5, settles with its centre
  // near 1 and falls asleep.
  Steps(300);
  ASSERT_TRUE(body.IsSleeping()) << "at rest long enough to sleep";
  const float restingY = body.Owner().Position().y;
  // A sleeping body is not moved by the simulation, so taking the floor away has to wake it or it
  // would hang in the air. Half a second of fall is about 1.2 units, well past the 0.5 asked for
  // below.
  floor.SetEnabled(false);
  Steps(25);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(body.Owner().Position().y, restingY - 0.5f);
}

}  // namespace
}  // namespace lv

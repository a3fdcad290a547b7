// Contacts on entering: once per touch, trigger or collision by the shapes' flags, to
// both sides (and a body's own object), for every pair with a rigid body on at least one
// side, kinematic against static included; static pairs never meet.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lv {
namespace {

class ContactTest : public PhysicsFixture {
 protected:
  /// A mover at x = -3 that glides through x = 0 and stops at x = 3 (kinematic, by code).
  SceneObject& Mover(bool withBody, bool trigger) {
    SceneObject& mover = Object("Mover", {-3, 0, 0});
    // Without a body the shape counts as static, even though the test moves its object.
    if (withBody) mover.AddComponent<RigidBody>().SetKinematic(true);
    mover.AddComponent<SphereShape>(0.5f).SetTrigger(trigger);
    mover.AddComponent<ContactProbe>();
    return mover;
  }
  // Places the mover by hand for 61 steps, from x = -3 at i = 0 to x = 3 at i = 60. Each position
  // is worked out from i, so rounding errors don't add up. The physics only sees an object that is
  // somewhere else each step, and gets its speed from that.
  void Glide(SceneObject& mover) {
    for (int i = 0; i <= 60; ++i) {
      mover.SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
      engine.Tick(kStep);
    }
  }
};

TEST_F(ContactTest, KinematicAgainstStaticMeetsOnceWithTheRightKind) {
  struct Case {
    const char* name;
    bool moverTrigger, wallTrigger, expectTrigger;
  } cases[] = {{"solid/solid", false, false, false},
               {"trigger/solid", true, false, true},
               {"solid/trigger", false, true, true},
               {"trigger/trigger", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& wall = Object("Wall", {0, 0, 0});
    // The size is the full edge length, so the wall reaches from -0.5 to 0.5 and the mover, with a
    // radius of 0.5, touches it from about x = -1 to x = 1.
    wall.AddComponent<BoxShape>(Vec3(1)).SetTrigger(c.wallTrigger);
    auto& wallProbe = wall.AddComponent<ContactProbe>();
    SceneObject& mover = Mover(true, c.moverTrigger);
    Glide(mover);
    const auto& moverProbe = *mover.GetComponent<ContactProbe>();
    // The shapes overlap for some twenty steps, yet each side must be told just once.
    ASSERT_EQ(moverProbe.entries.size(), 1u);
    ASSERT_EQ(wallProbe.entries.size(), 1u);
    // One trigger in the pair is enough to make it a trigger contact for both sides, including the
    // side that is solid itself.
    EXPECT_EQ(moverProbe.entries[0].trigger, c.expectTrigger);
    EXPECT_EQ(wallProbe.entries[0].trigger, c.expectTrigger);
    EXPECT_EQ(moverProbe.entries[0].other, "Wall");
    EXPECT_EQ(wallProbe.entries[0].other, "Mover");
    EXPECT_EQ(wallProbe.entries[0].contact.ownShape, wall.GetComponent<BoxShape>());
    EXPECT_EQ(wallProbe.entries[0].contact.otherShape, mover.GetComponent<SphereShape>());
    // The mover glides at 0.1 units a step of 0.02 s: 5 units a second along +x.
    EXPECT_NEAR(moverProbe.entries[0].contact.relativeVelocity.x, 5, 1e-3f);
    // The velocity is the receiver's own minus the other's: 5 - 0 for the mover, 0 - 5 for the
    // wall.
    EXPECT_NEAR(wallProbe.entries[0].contact.relativeVelocity.x, -5, 1e-3f);
    mover.Destroy();
    wall.Destroy();
    // Steps once with both objects destroyed, so that the next case starts without them in the
    // world.
    engine.Tick(kStep);
  }
}

TEST_F(ContactTest, ContactsThatBeginInOneStepAreHandedOutInTheOrderTheShapesJoined) {
  // Pick-ups laid at different times, some moved since: entered in one step, they are
  // reported oldest first, whatever order Bullet found the pairs in.
  SceneObject& mover = Mover(true, false);
  const auto& probe = *mover.GetComponent<ContactProbe>();
  std::vector<std::string> joined;
  SceneObject* first = nullptr;
  // Each value is used as an x, and read backwards as a y, so the order in space differs from the
  // order of laying. All six must still reach the sphere of radius 0.5 around (10, 0): the last
  // one, centred at (9.4, 0.6), has its nearest corner at (9.65, 0.35), about 0.495 away. Larger
  // offsets would lose a contact.
  const float offsets[] = {0.6f, -0.5f, 0.2f, -0.1f, 0.4f, -0.6f};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "PickUp" + std::to_string(i);
    SceneObject& pickUp = Object(name, {10 + offsets[i], offsets[5 - i], 0});
    if (!first) first = &pickUp;
    pickUp.AddComponent<BoxShape>(Vec3(0.5f)).SetTrigger(true);
    joined.push_back(name);
    // Runs 0, 1, 2, 0, 1, 2 steps, so some pick-ups enter the world together and others apart.
    Steps(i % 3);
    if (i == 2) first->SetPosition({10 + offsets[0], 0.3f, 0});
  }
  Steps(3);
  // Jumps from x = -3 straight into the group, so that all six contacts begin in the same step.
  mover.SetPosition({10, 0, 0});
  engine.Tick(kStep);
  std::vector<std::string> reported;
  for (const ContactProbe::Entry& entry : probe.entries) reported.push_back(entry.other);
  EXPECT_EQ(reported, joined);
}

TEST_F(ContactTest, StaticShapesNeverMeetEachOther) {
  SceneObject& wall = Object("Wall", {0, 0, 0});
  wall.AddComponent<BoxShape>(Vec3(1)).SetTrigger(true);
  auto& wallProbe = wall.AddComponent<ContactProbe>();
  SceneObject& mover = Mover(false, false);
  // Goes through the trigger exactly as in the first test; only the missing body makes the
  // difference.
  Glide(mover);
  EXPECT_TRUE(wallProbe.entries.empty());
  EXPECT_TRUE(mover.GetComponent<ContactProbe>()->entries.empty());
}

TEST_F(ContactTest, LeavingAndComingBackReportsAgain) {
  SceneObject& wall = Object("Wall", {0, 0, 0});
  wall.AddComponent<BoxShape>(Vec3(1)).SetTrigger(true);
  SceneObject& mover = Mover(true, false);
  Glide(mover);
  // Glide ended outside at x = 3, so this is a second entry. The steps that follow, spent standing
  // inside, must not add a third.
  mover.SetPosition({0, 0, 0});
  Steps(3);
  Steps(3);
  EXPECT_EQ(mover.GetComponent<ContactProbe>()->Count(true), 2);
  // Turning the trigger off and on while inside does not count as entering.
  wall.GetComponent<BoxShape>()->SetEnabled(false);
  Steps(1);
  wall.GetComponent<BoxShape>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(mover.GetComponent<ContactProbe>()->Count(true), 3)
      << "a side that left the world and came back enters anew";
}

TEST_F(ContactTest, ReshapingAShapeWhileTouchingIsNotANewContact) {
  // A pick-up that pulses in size while the bride stands in it.
  SceneObject& pickup = Object("Pickup", {0, 0, 0});
  pickup.AddComponent<SphereShape>(1.0f).SetTrigger(true);
  auto& pickupProbe = pickup.AddComponent<ContactProbe>();
  SceneObject& mover = Mover(true, false);
  mover.SetPosition({0, 0, 0});
  for (int i = 0; i < 20; ++i) {
    // The scale runs through 1.0, 1.05, 1.1, 1.15 and 1.2 and starts again, so the shape changes
    // at each step while the mover stays in it.
    pickup.SetLocalScale(Vec3(1.0f + 0.05f * static_cast<float>(i % 5)));
    // The body turns dynamic at i = 3, 10 and 17 and kinematic again one step later.
    mover.GetComponent<RigidBody>()->SetKinematic(i % 7 != 3);  // and the body rebuilt now and then
    engine.Tick(kStep);
  }
  EXPECT_EQ(pickupProbe.Count(true), 1);
  EXPECT_EQ(mover.GetComponent<ContactProbe>()->Count(true), 1);
}

TEST_F(ContactTest, AFallingBodyHitsTheGroundOnceAndRests) {
  SceneObject& ground = Object("Ground", {0, 0, 0}, 8);
  ground.AddComponent<MeshShape>(Quad(10));
  auto& groundProbe = ground.AddComponent<ContactProbe>();
  SceneObject& ball = Object("Ball", {0, 2, 0});
  ball.AddComponent<RigidBody>();
  ball.AddComponent<SphereShape>(0.5f);
  auto& ballProbe = ball.AddComponent<ContactProbe>();
  Steps(200);
  // The centre comes to rest one radius above the ground at y = 0.
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f) << "rests on the road";
  ASSERT_EQ(ballProbe.entries.size(), 1u);
  EXPECT_FALSE(ballProbe.entries[0].trigger);
  EXPECT_EQ(groundProbe.entries.size(), 1u);
  // The normal points towards whoever receives the contact, so the two sides get opposite ones.
  EXPECT_GT(ballProbe.entries[0].contact.normal.y, 0.9f) << "from the ground towards the ball";
  EXPECT_LT(groundProbe.entries[0].contact.normal.y, -0.9f);
  // The speed reported is the one the ball arrived with, not what is left once the ground has
  // stopped it.
  EXPECT_LT(ballProbe.entries[0].contact.relativeVelocity.y, -1.0f) << "it was falling";
}

TEST_F(ContactTest, AShapeOnAChildReportsToTheBodysObjectToo) {
  SceneObject& bride = Object("Bride", {-3, 0, 0});
  bride.AddComponent<RigidBody>().SetKinematic(true);
  auto& brideProbe = bride.AddComponent<ContactProbe>();
  SceneObject& veil = bride.CreateChild("Veil");
  veil.AddComponent<BoxShape>(Vec3(0.5f));
  auto& veilProbe = veil.AddComponent<ContactProbe>();
  SceneObject& pickup = Object("Pickup", {0, 0, 0});
  pickup.AddComponent<SphereShape>(0.5f).SetTrigger(true);
  auto& pickupProbe = pickup.AddComponent<ContactProbe>();

  // The veil has no body of its own, so its shape belongs to the one on its parent.
  EXPECT_EQ(veil.GetComponent<BoxShape>()->AttachedRigidBody(), bride.GetComponent<RigidBody>());
  Glide(bride);
  // The bride has no shape, yet she is told, because the shape that touched hangs on her body. The
  // veil's own object is told as well.
  EXPECT_EQ(brideProbe.Count(true), 1);
  EXPECT_EQ(veilProbe.Count(true), 1);
  ASSERT_EQ(pickupProbe.Count(true), 1);
  // The pickup is told once, and the other side it is given is the object with the shape, not the
  // one with the body.
  EXPECT_EQ(pickupProbe.entries[0].other, "Veil");
}

TEST_F(ContactTest, HandlersMayDestroyAndDisableDuringDelivery) {
  // The pickup's handler switches its shape off and destroys the pickup on the first touch.
  class Collector : public Component {
   public:
    // Does the two most disruptive things a handler can do while contacts are still being handed
    // out: it takes its own shape out of play and destroys its own object. The count goes up
    // first, so a second delivery would show.
    void OnTriggerContact(const Contact&) override {
      ++*count;
      Owner().GetComponent<SphereShape>()->SetEnabled(false);
      Owner().Destroy();
    }
    int* count = nullptr;
  };
  int collected = 0;
  SceneObject& pickup = Object("Pickup", {0, 0, 0});
  pickup.AddComponent<SphereShape>(0.5f).SetTrigger(true);
  Collector& collector = pickup.AddComponent<Collector>();
  // Must be set before the first step, since the handler writes through it without a check.
  collector.count = &collected;
  Ref<Collector> alive(collector);
  SceneObject& mover = Mover(true, false);
  mover.SetPosition({0, 0, 0});
  engine.Tick(kStep);
  EXPECT_EQ(collected, 1);
  // The mover is told of the touch even though the pickup's handler has switched off and destroyed
  // the other side.
  EXPECT_EQ(mover.GetComponent<ContactProbe>()->Count(true), 1);
  Steps(5);
  EXPECT_FALSE(IsAlive(alive));
  // Only the mover's sphere is left, so the destroyed pickup has taken its shape out of the world.
  EXPECT_EQ(World().ShapeCount(), 1);
}

TEST_F(ContactTest, DynamicBodiesMeetEachOtherAndKinematicOnes) {
  SceneObject& paddle = Object("Paddle", {0, 0, 0});
  paddle.AddComponent<RigidBody>().SetKinematic(true);
  paddle.AddComponent<BoxShape>(Vec3(4, 0.5f, 4));
  auto& paddleProbe = paddle.AddComponent<ContactProbe>();
  SceneObject& box = Object("Box", {0, 2, 0});
  box.AddComponent<RigidBody>();
  box.AddComponent<BoxShape>(Vec3(1));
  auto& boxProbe = box.AddComponent<ContactProbe>();
  Steps(100);
  EXPECT_EQ(paddleProbe.Count(false), 1);
  EXPECT_EQ(boxProbe.Count(false), 1);
  // Half the paddle's height plus half the box's: 0.25 + 0.5 = 0.75.
  EXPECT_NEAR(box.Position().y, 0.75f, 0.05f) << "the kinematic paddle holds it up";
}

TEST_F(ContactTest, AMeshOnAKinematicBodyMeetsStaticTriggers) {
  SceneObject& platform = Object("Platform", {0, 5, 0});
  platform.AddComponent<RigidBody>().SetKinematic(true);
  platform.AddComponent<MeshShape>(Quad(2));
  auto& platformProbe = platform.AddComponent<ContactProbe>();
  SceneObject& zone = Object("Zone", {0, 0, 0});
  zone.AddComponent<BoxShape>(Vec3(1)).SetTrigger(true);
  Steps(2);
  EXPECT_TRUE(platformProbe.entries.empty());
  for (int i = 0; i < 20; ++i) {
    // Comes down from y = 5 to -4.5 in steps of 0.5. The zone is 1 high, from -0.5 to 0.5, so the
    // flat mesh cannot jump over it between two steps.
    platform.SetPosition({0, 5 - 0.5f * static_cast<float>(i), 0});
    engine.Tick(kStep);
  }
  EXPECT_EQ(platformProbe.Count(true), 1);
  RaycastHit hit;
  // At x = 1 and z = 1 the ray passes beside the zone, which reaches only 0.5 from its centre, so
  // the platform is what it meets.
  ASSERT_TRUE(World().Raycast({1, 10, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidBody, platform.GetComponent<RigidBody>()) << "the mesh belongs to the body";
}

TEST_F(ContactTest, AKinematicBodyPushesADynamicOne) {
  // There is no floor here; with gravity the crate would fall out of the pusher's way.
  World().SetGravity(Vec3(0));
  SceneObject& pusher = Object("Pusher", {-3, 0, 0});
  pusher.AddComponent<RigidBody>().SetKinematic(true);
  pusher.AddComponent<BoxShape>(Vec3(1));
  SceneObject& crate = Object("Crate", {0, 0, 0});
  crate.AddComponent<RigidBody>();
  crate.AddComponent<BoxShape>(Vec3(1));
  auto& crateProbe = crate.AddComponent<ContactProbe>();
  for (int i = 0; i < 40; ++i) {
    // The front faces meet at x = -1, when i is 20, and the pusher goes on to 0.9, driving the
    // crate before it. The long push still counts as a single contact.
    pusher.SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
    engine.Tick(kStep);
  }
  EXPECT_EQ(crateProbe.Count(false), 1);
  EXPECT_GT(crate.Position().x, 1.0f) << "pushed along";
}

}  // namespace
}  // namespace lv

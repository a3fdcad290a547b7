// Virtual cameras: the highest live priority drives the rendering camera, ties go to the
// latest enabled, changes blend, the third-person body places the camera behind its
// target, look-at turns it, and impulses shake it for their duration.
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lv {
namespace {

// Runs virtual cameras through whole engine ticks and reads the outcome off the one rendering
// camera. The fixture gives each test its own engine and rendering camera; helpers add virtual
// cameras, advance frames, reach the brain service that picks the driver, and report where the
// rendering camera stands. Brain settings such as BlendTime have to be set before the frame in
// which the driver changes. A frame lasts 1/60 s, so frame counts read as time: 15 frames are a
// quarter second, 30 are half a second.
constexpr float kFrame = 1.0f / 60;

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() : camera(engine.CreateObject("Main").AddComponent<Camera>()) {}
  // The order of calls matters when priorities are equal, since each call enables a newer camera.
  VirtualCamera& Virtual(const std::string& name, const Vec3& position, int priority) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(position);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.SetPriority(priority);
    return v;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
  }
  CameraBrain& Brain() { return engine.Service<CameraBrain>(); }
  Vec3 Where() const { return camera.Owner().Position(); }

  // Must stay declared before camera: members are initialised in declaration order, and camera's
  // initialiser already calls the engine.
  Engine engine;
  Camera& camera;
};

TEST_F(VirtualCameraTest, HelloWorldTheHighestPriorityWins) {
  // The winner is neither the first nor the last one created, so creation order cannot explain the
  // result.
  VirtualCamera& low = Virtual("Low", {1, 0, 0}, 10);
  VirtualCamera& high = Virtual("High", {2, 0, 0}, 20);
  Virtual("Lower", {3, 0, 0}, 5);
  Frames(1);
  EXPECT_EQ(Where(), Vec3(2, 0, 0)) << "the first driver cuts in";
  EXPECT_TRUE(high.IsLive());
  EXPECT_FALSE(low.IsLive());

  low.SetPriority(30);
  // Set only after the first cut. One frame into the half-second blend the camera is strictly
  // between x = 2 and x = 1; 30 more make 31 frames, about 0.517 s, so the blend is over.
  Brain().BlendTime = 0.5f;
  Frames(1);
  EXPECT_TRUE(low.IsLive());
  EXPECT_TRUE(Brain().IsBlending());
  EXPECT_GT(Where().x, 1.0f);
  EXPECT_LT(Where().x, 2.0f);
  Frames(30);
  EXPECT_FALSE(Brain().IsBlending());
  EXPECT_NEAR(Where().x, 1.0f, 1e-5f);
}

TEST_F(VirtualCameraTest, TiesGoToTheLatestEnabledAndDisabledOnesDrop) {
  // With no blending a handover completes within one frame, so positions can be compared exactly.
  Brain().BlendTime = 0;
  VirtualCamera& a = Virtual("A", {1, 0, 0}, 10);
  VirtualCamera& b = Virtual("B", {2, 0, 0}, 10);
  Frames(1);
  EXPECT_EQ(Where(), Vec3(2, 0, 0));
  // Switching off and on again makes this camera the latest enabled, which wins the tie at
  // priority 10.
  a.SetEnabled(false);
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Where(), Vec3(1, 0, 0));
  // Deactivating the object drops its camera just as disabling the component would.
  a.Owner().SetActive(false);
  Frames(1);
  EXPECT_TRUE(b.IsLive());
  EXPECT_EQ(Where(), Vec3(2, 0, 0));
  b.Owner().Destroy();
  Frames(1);
  EXPECT_EQ(Brain().LiveCamera(), nullptr);
  EXPECT_EQ(Where(), Vec3(2, 0, 0)) << "with no driver the camera stays where it was";
}

TEST_F(VirtualCameraTest, FieldOfViewIsHandedToTheCamera) {
  VirtualCamera& v = Virtual("V", {0, 0, 0}, 10);
  v.SetFieldOfView(40);
  Frames(1);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 40);
}

TEST_F(VirtualCameraTest, ThirdPersonBodySitsBehindAndAboveTheTarget) {
  SceneObject& target = engine.CreateObject("Bride");
  target.SetPosition({0, 0, 10});
  VirtualCamera& v = Virtual("Follow", {0, 0, 0}, 10);
  ThirdPersonFollow& body = v.Owner().AddComponent<ThirdPersonFollow>();
  body.ShoulderOffset = {1, 0.5f, 0};
  body.VerticalArmLength = 2;
  body.CameraDistance = 5;
  body.CameraSide = 1;
  // Without damping the body reaches its place in the first frame, so the exact position can be
  // checked.
  body.Damping = Vec3(0);
  v.SetFollow(&target);
  Frames(1);
  // From the target at (0, 0, 10) facing +z: 1 to the right, 0.5 + 2 up and 5 back gives (1, 2.5,
  // 5).
  EXPECT_NEAR(glm::distance(Where(), Vec3(1, 2.5f, 5)), 0, 1e-4f);

  // Side 0 mirrors the shoulder's sideways offset from 1 to -1; height and distance stay as they
  // were.
  body.CameraSide = 0;  // the left shoulder
  target.SetEulerAngles({0, 90, 0});  // now facing +x
  Frames(1);
  // Facing +x: the target's right is -z, so the left shoulder is +z; behind is -x.
  EXPECT_NEAR(glm::distance(Where(), Vec3(-5, 2.5f, 11)), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(camera.Owner().Forward(), Vec3(1, 0, 0)), 1, 1e-4f);
}

TEST_F(VirtualCameraTest, DampingLagsAndCatchesUp) {
  SceneObject& target = engine.CreateObject("Target");
  VirtualCamera& v = Virtual("Follow", {0, 0, 0}, 10);
  ThirdPersonFollow& body = v.Owner().AddComponent<ThirdPersonFollow>();
  // With offset, arm and distance all zero the camera's place is the target's own position, so any
  // difference is the damping.
  body.ShoulderOffset = Vec3(0);
  body.VerticalArmLength = 0;
  body.CameraDistance = 0;
  body.Damping = {0, 0, 1};  // one second to take up 99% along the target's forward
  v.SetFollow(&target);
  // Settles on the target at the origin first, so the move below is a clean step of 10 along z.
  Frames(1);
  target.SetPosition({3, 0, 10});
  Frames(1);
  EXPECT_NEAR(Where().x, 3, 1e-4f) << "no damping sideways";
  EXPECT_GT(Where().z, 0);
  EXPECT_LT(Where().z, 2);
  // 60 frames after the move make one second: 1% of 10 is 0.1 left to go, inside the 0.15 allowed.
  Frames(59);
  EXPECT_NEAR(Where().z, 10, 0.15f);
}

TEST_F(VirtualCameraTest, LookAtTurnsTheCamera) {
  SceneObject& target = engine.CreateObject("Groom");
  target.SetPosition({10, 0, 0});
  VirtualCamera& v = Virtual("Look", {0, 0, 0}, 10);
  v.SetLookAt(&target);
  Frames(1);
  EXPECT_NEAR(glm::dot(camera.Owner().Forward(), Vec3(1, 0, 0)), 1, 1e-4f);
  // Checks the same turn through the projection: a point looked at falls on the middle column of
  // the screen.
  EXPECT_NEAR(camera.WorldToScreenPoint(target.Position()).x, camera.PixelWidth() / 2.0f, 1e-2f);
}

TEST_F(VirtualCameraTest, ImpulsesShakeForTheirDurationAndLeaveNoTrace) {
  // No virtual camera exists here, so the camera's own position is the base that the shake is
  // added to and must return to.
  camera.Owner().SetPosition({0, 5, 0});
  auto signal = std::make_shared<ImpulseSignal>();
  signal->shape = ImpulseSignal::Shape::Bump;
  signal->duration = 0.5f;
  ImpulseSource& source = engine.CreateObject("Shaker").AddComponent<ImpulseSource>();
  source.SetRawSignal(signal);
  source.DefaultVelocity = {0, -1, 0};
  source.GenerateImpulse(2.0f);
  EXPECT_EQ(Brain().ActiveImpulseCount(), 1);
  Frames(15);  // a quarter second: the bump's peak
  // Velocity -1 along y times strength 2 puts the peak 2 below the base: 5 - 2 = 3.
  EXPECT_NEAR(Where().y, 3, 0.05f);
  // 45 frames in all are 0.75 s, past the half second the signal lasts.
  Frames(30);
  EXPECT_EQ(Brain().ActiveImpulseCount(), 0);
  EXPECT_NEAR(Where().y, 5, 1e-4f) << "the camera is back where it was";
  // Real time: a paused game still finishes the shake.
  engine.GetTime().SetTimeScale(0);
  source.GenerateImpulse();
  Frames(40);
  EXPECT_EQ(Brain().ActiveImpulseCount(), 0);
  EXPECT_NEAR(Where().y, 5, 1e-4f);
}

TEST_F(VirtualCameraTest, SignalShapesStayInsideTheirDuration) {
  for (auto shape : {ImpulseSignal::Shape::Bump, ImpulseSignal::Shape::Recoil, ImpulseSignal::Shape::Rumble,
                     ImpulseSignal::Shape::Explosion}) {
    ImpulseSignal signal;
    signal.shape = shape;
    signal.duration = 1;
    const Vec3 velocity(0, 0, 2);
    EXPECT_EQ(signal.Evaluate(-0.1f, velocity), Vec3(0));
    EXPECT_EQ(signal.Evaluate(1.1f, velocity), Vec3(0));
    EXPECT_NEAR(glm::length(signal.Evaluate(1.0f, velocity)), 0, 1e-4f) << "ends at rest";
    float peak = 0;
    // Samples 0.01 to 0.99 and leaves out both ends, where the signal may be zero. The peak must
    // lie between 0.5 and 4, twice the velocity's length of 2.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, glm::length(signal.Evaluate(i / 100.0f, velocity)));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 2 * 2.0f);
    EXPECT_EQ(signal.Evaluate(0.3f, Vec3(0)), Vec3(0)) << "no strength, no shake";
  }
}

}  // namespace
}  // namespace lv

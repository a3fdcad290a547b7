// The rendering camera: world-to-screen projection of known points (behind the camera
// included), visibility of boxes, the lens settings and their refusals, the main camera.
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : camera(engine.CreateObject("Camera").AddComponent<Camera>()) {
    camera.SetFieldOfView(90);  // tan(45°) = 1 keeps the numbers round
    camera.SetPixelSize(1000, 2000);
  }
  Engine engine;
  Camera& camera;
};

TEST_F(CameraTest, HelloWorldProjectsKnownPoints) {
  // Aspect 0.5 and a 90° vertical view: at depth d the screen spans ±d/2 in x and ±d in y.
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{0, 0, 10}, {500, 1000, 10}},     // straight ahead: the centre
      {{5, 10, 10}, {1000, 2000, 10}},   // the upper right corner
      {{-5, -10, 10}, {0, 0, 10}},       // the lower left corner
      {{2.5f, 0, 10}, {750, 1000, 10}},  // half way to the right edge
      {{0, 0, -10}, {500, 1000, -10}},   // behind: the centre, negative depth
      {{2.5f, 5, -10}, {250, 500, -10}}, // behind: mirrored through the centre
  };
  for (const Case& c : cases) {
    const Vec3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
}

TEST_F(CameraTest, ProjectionFollowsTheCamerasPlacement) {
  camera.Owner().SetPosition({100, 0, 0});
  camera.Owner().SetEulerAngles({0, 90, 0});  // looking along +x
  const Vec3 ahead = camera.WorldToScreenPoint({110, 0, 0});
  EXPECT_NEAR(ahead.x, 500, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // Looking along +x, the right of the screen is -z.
  EXPECT_GT(camera.WorldToScreenPoint({110, 0, -2}).x, 500);
  // The matrices agree with the projection.
  const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(110, 5, -2.5f, 1);
  const Vec3 s = camera.WorldToScreenPoint({110, 5, -2.5f});
  EXPECT_NEAR((clip.x / clip.w + 1) * 500, s.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 1000, s.y, 1e-2f);
}

TEST_F(CameraTest, VisibilityOfBoxes) {
  struct Case {
    Vec3 center, size;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, {1, 1, 1}, true},        // ahead
      {{0, 0, -10}, {1, 1, 1}, false},      // behind
      {{20, 0, 10}, {1, 1, 1}, false},      // off to the right
      {{20, 0, 10}, {40, 1, 1}, true},      // reaching into view
      {{0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},  // before the near plane
      {{0, 0, 2000}, {1, 1, 1}, false},     // beyond the far plane
      {{0, 0, 0}, {5, 5, 5}, true},         // around the camera
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera.IsVisible(Bounds(c.center, c.size)), c.visible) << c.center.x << "," << c.center.z;
  }
  EXPECT_TRUE(Camera::VisibleToAnyCamera(engine, Bounds({0, 0, 10}, Vec3(1))));
  camera.SetEnabled(false);
  EXPECT_FALSE(Camera::VisibleToAnyCamera(engine, Bounds({0, 0, 10}, Vec3(1))));
}

TEST_F(CameraTest, LensSettingsRefuseNonsense) {
  LogCapture log;
  camera.SetFieldOfView(500);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179);
  camera.SetClipPlanes(5, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "clip planes need 0 < near < far"));
  EXPECT_FLOAT_EQ(camera.NearClip(), 0.3f);
  camera.SetClipPlanes(0, 10);
  EXPECT_FLOAT_EQ(camera.FarClip(), 1000);
  camera.SetPixelSize(0, 100);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the screen size must be positive"));
  EXPECT_EQ(camera.PixelWidth(), 1000);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  EXPECT_EQ(Camera::Main(engine), &camera);
  Camera& second = engine.CreateObject("Second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &second);
  second.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

}  // namespace
}  // namespace lv

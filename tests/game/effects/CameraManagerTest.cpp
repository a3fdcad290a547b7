// CameraManager: the scene singleton holding the camera for world-to-screen conversions.
#include "game/effects/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lv {
namespace {

// Follows the shared CameraManager from absent to created, then uses the camera assigned to it for
// a screen conversion and finally destroys that camera. The manager's reference must notice the
// loss by itself.
TEST(CameraManagerTest, HoldsTheActiveCameraForScreenConversions) {
  Engine engine;
  EXPECT_EQ(CameraManager::Instance(), nullptr);
  CameraManager& manager = engine.CreateObject("Managers").AddComponent<CameraManager>();
  EXPECT_EQ(CameraManager::Instance(), &manager);
  EXPECT_EQ(manager.ActiveCamera.Get(), nullptr);

  Camera& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
  manager.ActiveCamera = &camera;
  // A point straight ahead of the unmoved camera projects to the middle of the screen.
  const Vec3 centre = CameraManager::Instance()->ActiveCamera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, camera.PixelWidth() / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.y, camera.PixelHeight() / 2.0f, 1e-3f);

  camera.Owner().Destroy();
  engine.Tick(1.0f / 60);
  EXPECT_FALSE(IsAlive(manager.ActiveCamera)) << "a destroyed camera reads as none";
}

}  // namespace
}  // namespace lv

// What a camera can show: boxes inside its view and within the range are seen, boxes
// behind it, beside it or beyond the range are not; a margin widens every side.
#include "engine/render/ViewVolume.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"

namespace lv {
namespace {

TEST(ViewVolumeTest, SeesWhatLiesInTheViewUpToTheRange) {
  Engine engine;
  Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  camera.SetPixelSize(1000, 1000);  // 60 degrees both ways
  const ViewVolume volume = ViewVolume::Of(camera, 100);
  const auto box = [](Vec3 centre) { return Bounds(centre, Vec3(2)); };

  EXPECT_TRUE(volume.Sees(box({0, 0, 10})));
  EXPECT_TRUE(volume.Sees(box({0, 0, 100})));    // its near side is at the range
  EXPECT_FALSE(volume.Sees(box({0, 0, 102})));   // wholly beyond the range
  EXPECT_FALSE(volume.Sees(box({0, 0, -10})));   // behind the eye
  EXPECT_FALSE(volume.Sees(box({20, 0, 10})));   // right of the view (tan 30° × 10 = 5.8)
  EXPECT_TRUE(volume.Sees(box({20, 0, 10}), 14));
  EXPECT_TRUE(volume.Sees(box({0, 0, 102}), 2));
  EXPECT_FLOAT_EQ(volume.Distance(box({0, 0, 10})), 9);
  EXPECT_FLOAT_EQ(volume.Distance(box({0, 0.5f, 0})), 0);

  // The box around the view within the range holds the far corners and the eye.
  EXPECT_TRUE(volume.box.Contains({0, 0, 0}));
  EXPECT_TRUE(volume.box.Contains({57, 57, 99}));
  EXPECT_FALSE(volume.box.Contains({0, 0, -1}));
  EXPECT_FALSE(volume.box.Contains({0, 0, 101}));
}

TEST(ViewVolumeTest, TheRangeStopsAtTheFarClip) {
  Engine engine;
  Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  camera.SetClipPlanes(0.3f, 50);
  EXPECT_FLOAT_EQ(ViewVolume::Of(camera, 300).range, 50);
  // Turned round, the view turns with the camera.
  camera.Owner().SetRotation(glm::angleAxis(math::Pi, Vec3(0, 1, 0)));
  const ViewVolume back = ViewVolume::Of(camera, 300);
  EXPECT_TRUE(back.Sees(Bounds({0, 0, -10}, Vec3(1))));
  EXPECT_FALSE(back.Sees(Bounds({0, 0, 10}, Vec3(1))));
}

}  // namespace
}  // namespace lv

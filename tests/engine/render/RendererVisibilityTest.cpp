// Renderers know whether a rendering camera sees them, from their world bounds.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lv {
namespace {

// A box or a skinned mesh is placed before or behind a camera that stands at the origin and looks
// along +z. No test ticks the engine, so IsVisible has to answer for the position, bounds and
// enabled states as they are at the moment of the call.
TEST(RendererVisibilityTest, VisibleOnlyInsideAnEnabledCamerasView) {
  Engine engine;
  SceneObject& post = engine.CreateObject("Post");
  MeshRenderer& mesh = post.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial());
  post.SetPosition({0, 0, 10});
  EXPECT_FALSE(mesh.IsVisible());  // no camera yet
  Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_TRUE(mesh.IsVisible());
  post.SetPosition({0, 0, -10});  // behind the camera
  EXPECT_FALSE(mesh.IsVisible());
  post.SetPosition({0, 0, 10});
  // The box is back in view first, so only the disabled renderer can account for the result.
  mesh.SetEnabled(false);
  EXPECT_FALSE(mesh.IsVisible());
  mesh.SetEnabled(true);
  // The renderer is enabled again before this, which leaves the camera as the only cause.
  camera.SetEnabled(false);
  EXPECT_FALSE(mesh.IsVisible());
}

TEST(RendererVisibilityTest, ASkinnedMeshUsesItsAuthoredBounds) {
  Engine engine;
  engine.CreateObject("Camera").AddComponent<Camera>();
  SceneObject& piece = engine.CreateObject("Veil piece");
  SkinnedMeshRenderer& body = piece.AddComponent<SkinnedMeshRenderer>();
  piece.SetPosition({0, 0, -3});
  // The bounds are local: centre 5 on an object at z = -3 lies at z = 2 in the world, in view.
  // With centre 0 they lie at z = -3, behind the camera.
  body.SetLocalBounds(Bounds(Vec3(0, 0, 5), Vec3(1)));  // reaches in front of the camera
  EXPECT_TRUE(body.IsVisible());
  body.SetLocalBounds(Bounds(Vec3(0), Vec3(1)));
  EXPECT_FALSE(body.IsVisible());
}

}  // namespace
}  // namespace lv

// Frames drawn offscreen through the real GL ES pipeline: a small scene built in code, read
// back and inspected where the camera says things are.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineRibbon.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace lv {
namespace {

constexpr Color kSky{0.2f, 0.3f, 0.8f, 1};
constexpr Color kRoad{0.85f, 0.25f, 0.2f, 1};
constexpr Color kFog{0.9f, 0.9f, 0.6f, 1};
constexpr Color kMarker{0.1f, 0.9f, 0.2f, 1};

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

class SceneRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSettings settings;
    settings.offscreen = true;
    ASSERT_TRUE(window.Open(settings)) << window.Error();
    width = window.DrawableWidth();
    height = window.DrawableHeight();
    UseRenderer(4);
    Input::Of(engine).SetScreen(width, height, 160);

    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetPosition({0, 5, -10});
    eye.LookAt({0, 0, 10});
    camera = &eye.AddComponent<Camera>();
    camera->SetBackgroundColor(kSky);
    engine.CreateObject("Sun").AddComponent<Light>(LightType::Directional).Owner().SetEulerAngles({50, 30, 0});
  }
  void TearDown() override {
    renderer.reset();
    window.Close();
  }
  /// A renderer drawing with `samples` per pixel (0: without multisampling).
  void UseRenderer(int samples) {
    SceneRendererSettings settings{LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf"};
    settings.msaaSamples = samples;
    settings.msaaInSoftware = true;  // the test machine draws in software
    renderer = std::make_unique<SceneRenderer>(settings);
    ASSERT_TRUE(renderer->Ready()) << renderer->Error();
  }

  /// A straight road along +z built as the game builds its roads (a strip along a
  /// spline), unlit so its pixels show its colour as it is.
  MeshRenderer& AddRoad(float length) {
    SceneObject& road = engine.CreateObject("Road");
    Spline& spline = road.AddComponent<Spline>();
    spline.SetWorldPoints({{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}});
    SplineRibbon::Options strip;
    strip.width = 6;
    strip.step = 5;
    return road.AddComponent<MeshRenderer>(SplineRibbon::Build(spline, strip, &road),
                                           MakeMaterial(Material::kUnlitShader, kRoad));
  }

  /// One still spark 3 units across in the marker colour, at `at`, for ten seconds.
  SceneObject& AddSpark(const Vec3& at) {
    SceneObject& emitter = engine.CreateObject("Sparks");
    emitter.SetPosition(at);
    ParticleSystem& sparks = emitter.AddComponent<ParticleSystem>();
    sparks.burstCount = 1;
    sparks.startSpeed = 0;
    sparks.shapeRadius = 0;
    sparks.startSize = 3;
    sparks.startLifetime = 10;
    sparks.SetStartColor(kMarker);
    sparks.Play();
    return emitter;
  }

  Image Frame() {
    engine.Tick(1.0f / 60);
    renderer->Render(engine, width, height);
    return Image::ReadFramebuffer(width, height);
  }
  Color At(const Image& image, const Vec3& world) {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  RenderWindow window;
  std::unique_ptr<SceneRenderer> renderer;
  Engine engine;
  Camera* camera = nullptr;
  int width = 0, height = 0;
};

TEST_F(SceneRenderingTest, AnEmptySceneShowsTheCameraBackground) {
  const Image frame = Frame();
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  EXPECT_TRUE(Near(frame.At(10, 10), kSky));
  EXPECT_TRUE(Near(frame.At(500, 900), kSky));
  EXPECT_EQ(camera->PixelWidth(), 540);  // the renderer told the camera its screen
}

// A screen of sky and UI only (the start screen) costs the driver one program; the first
// frame with meshes builds theirs, the first with sparks (or shadows, trails) the world
// quads', and each draws at once.
TEST_F(SceneRenderingTest, ProgramsAreBuiltByTheFirstFrameThatNeedsThem) {
  Frame();
  EXPECT_EQ(renderer->ProgramsBuilt(), 1);
  AddRoad(60);  // wholly nearer than the fade: the fading program is not needed either
  const Image road = Frame();
  EXPECT_EQ(renderer->ProgramsBuilt(), 2);
  EXPECT_TRUE(Near(At(road, {0, 0, 20}), kRoad));

  const SceneObject& emitter = AddSpark({0, 1, 8});
  const Image lit = Frame();
  EXPECT_EQ(renderer->ProgramsBuilt(), 3);
  EXPECT_TRUE(Near(At(lit, emitter.Position()), kMarker, 0.05f));
}

// A road out of view (a branch ahead, the stretch behind) is sent to the GPU with the rest
// of what was built, and keeps its copy while out of view: coming into view costs no upload.
TEST_F(SceneRenderingTest, MeshesBuiltOutOfViewAreUploadedAtOnceAndKeptUntilTheyGo) {
  UseRenderer(0);
  AddRoad(60);
  MeshRenderer& branch = AddRoad(60);
  branch.Owner().SetPosition({0, 0, -400});  // behind the camera
  Frame();
  EXPECT_EQ(renderer->MeshesOnGpu(), 2u);
  EXPECT_EQ(renderer->MeshUploads(), 2u);
  for (int i = 0; i < 150; ++i) Frame();  // a few seconds with the branch out of view
  EXPECT_EQ(renderer->MeshesOnGpu(), 2u);
  branch.Owner().SetPosition({7, 0, 0});  // beside the first road, in view
  const Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, {7, 0, 20}), kRoad));
  EXPECT_EQ(renderer->MeshUploads(), 2u);
  engine.Destroy(branch.Owner());
  Frame();
  EXPECT_EQ(renderer->MeshesOnGpu(), 1u);  // a mesh let go leaves the GPU
}

TEST_F(SceneRenderingTest, TheRoadsColourIsWhereTheRoadIsAndFogCoversTheDistance) {
  AddRoad(400);
  RenderSettings& look = engine.Service<RenderSettings>();
  look.SetFog(true);
  look.SetFogColor(kFog);
  look.SetFogDistances(40, 150);
  const Image frame = Frame();
  if (const char* dump = std::getenv("LV_DUMP_FRAME")) {
    std::string error;
    frame.WritePng(dump, error);
  }
  int changed = 0;
  for (size_t i = 0; i < frame.pixels.size(); i += 4 * 97) {
    const int p = static_cast<int>(i / 4);
    changed += !Near(frame.At(p % frame.width, p / frame.width), kSky);
  }
  EXPECT_GT(changed, 100) << "the frame shows nothing but the background";
  EXPECT_TRUE(Near(At(frame, {0, 0, 8}), kRoad));     // near: clear of the fog
  EXPECT_TRUE(Near(At(frame, {0, 0, 300}), kFog));    // beyond the fog's end: all fog
  const Color middle = At(frame, {0, 0, 80});         // inside the fog: in between
  EXPECT_GT(middle.g, kRoad.g + 0.1f);
  EXPECT_LT(middle.g, kFog.g - 0.1f);
  EXPECT_TRUE(Near(At(frame, {5, 0, 20}), kSky));     // beside the road: background
}

TEST_F(SceneRenderingTest, TheWorldFadesIntoTheSkyBeforeTheDrawDistanceAndNothingBeyondIsDrawn) {
  SceneRendererSettings settings;
  settings.msaaSamples = 0;
  settings.drawDistance = 150;
  settings.fadeDistance = 50;
  renderer = std::make_unique<SceneRenderer>(settings);
  const MeshRenderer& road = AddRoad(400);
  const auto marker = [&](const char* name, const Vec3& at) -> SceneObject& {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Sphere), MakeMaterial(Material::kUnlitShader, kMarker));
    return o;
  };
  marker("Near", {0, 1, 20});
  SceneObject& far = marker("Far", {0, 1, 200});
  marker("Aside", {-80, 1, 20});
  marker("Behind", {0, 1, -40});

  const Image frame = Frame();
  // The road's stretch within the distance, in two runs (the one that reaches into the
  // fade pays for fading), and the near marker: nothing else.
  const auto& items = renderer->List().meshes;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].firstIndex, 0);
  EXPECT_FALSE(items[0].fades);
  EXPECT_EQ(items[1].firstIndex, items[0].indexCount);
  EXPECT_TRUE(items[1].fades);
  EXPECT_GT(items[1].indexCount, 0);
  EXPECT_LT(items[0].indexCount + items[1].indexCount, static_cast<int>(road.GetMesh()->Indices().size()) / 2);
  EXPECT_EQ(Vec3(items[2].model[3]), Vec3(0, 1, 20));
  EXPECT_FALSE(items[2].fades);

  // Clear up to the fade, then sky colour more and more, and all sky at the distance.
  EXPECT_TRUE(Near(At(frame, {0, 0, 60}), kRoad));
  const Color halfway = At(frame, {0, 0, 125});
  EXPECT_GT(halfway.b, kRoad.b + 0.1f);
  EXPECT_LT(halfway.b, kSky.b - 0.1f);
  EXPECT_TRUE(Near(At(frame, {0, 0, 148}), kSky));
  EXPECT_TRUE(Near(At(frame, {0, 0, 200}), kSky));

  // What comes within the distance is drawn from the next frame on.
  far.SetPosition({0, 1, 90});
  Frame();
  EXPECT_EQ(renderer->List().meshes.size(), 4u);
}

TEST_F(SceneRenderingTest, WorldToScreenAgreesWithWhereAMarkerIsDrawn) {
  SceneObject& marker = engine.CreateObject("Marker");
  marker.SetPosition({2.5f, 1.5f, 12});
  marker.SetLocalScale(Vec3{0.6f});
  marker.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Sphere),
                                    MakeMaterial(Material::kUnlitShader, kMarker));
  const Image frame = Frame();
  double sx = 0, sy = 0;
  int count = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!Near(frame.At(x, y), kMarker)) continue;
      sx += x + 0.5;
      sy += y + 0.5;
      ++count;
    }
  }
  ASSERT_GT(count, 50);
  const Vec3 projected = camera->WorldToScreenPoint(marker.Position());
  EXPECT_NEAR(sx / count, projected.x, 1.5);
  EXPECT_NEAR(sy / count, projected.y, 1.5);
  EXPECT_GT(projected.x, width * 0.5f);  // right of centre, as +x is right
}

TEST_F(SceneRenderingTest, LitMeshesShowBaseColourShadedAndEmissionAdded) {
  SceneObject& box = engine.CreateObject("Box");
  box.SetPosition({0, 1, 10});
  box.SetLocalScale(Vec3{3});
  engine.Service<RenderSettings>().SetAmbientColor(Color{0.4f, 0.4f, 0.4f, 1});
  auto material = MakeMaterial(Material::kStandardShader, Color{0.5f, 0.5f, 0.5f, 1});
  MeshRenderer& r = box.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), material);
  const Color lit = At(Frame(), box.Position());
  EXPECT_FALSE(Near(lit, kSky));
  EXPECT_NEAR(lit.r, lit.b, 0.02f);  // grey stays grey under white light
  r.GetMaterial().SetColor(Material::EmissionColorId(), Color{0.3f, 0, 0, 1});
  const Color glowing = At(Frame(), box.Position());
  EXPECT_NEAR(glowing.r - lit.r, 0.3f, 0.03f);
  EXPECT_NEAR(glowing.g, lit.g, 0.01f);
}

TEST_F(SceneRenderingTest, SeeThroughMeshesBlendFarthestFirst) {
  const auto pane = [&](const char* name, float z, const Color& colour) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition({0, 1, z});
    o.SetLocalScale({4, 4, 0.1f});
    o.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial(Material::kUnlitShader, colour));
  };
  pane("Near", 6, Color{1, 0, 0, 0.5f});  // made first: a list in creation order would draw it first
  pane("Far", 12, Color{0, 1, 0, 0.5f});
  const Color seen = At(Frame(), {0, 1, 6});
  EXPECT_GT(seen.r, seen.g);  // the near pane lies over the far one
  EXPECT_GT(seen.g, 0.15f);   // which still shows through
}

TEST_F(SceneRenderingTest, CharactersCastABlobShadowOnTheGround) {
  SceneObject& ground = engine.CreateObject("Ground");
  ground.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Plane),
                                    MakeMaterial(Material::kUnlitShader, Color{0.8f, 0.8f, 0.8f, 1}));
  ground.SetLocalScale(Vec3{3});
  // A tagged object whose body is drawn: the body's renderer lies below it.
  SceneObject& bride = engine.CreateObject("Bride");
  bride.SetTag("Player");
  bride.SetPosition({0, 0, 6});
  SceneObject& head = bride.CreateChild("Head");
  head.SetLocalPosition({0, 1.6f, 0});
  head.SetLocalScale(Vec3{0.4f});
  head.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Sphere), MakeMaterial(Material::kUnlitShader, kMarker));
  const Image frame = Frame();
  const Color under = At(frame, {0, 0.01f, 6});
  const Color aside = At(frame, {4, 0.01f, 6});
  EXPECT_TRUE(Near(aside, Color{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_LT(under.r, aside.r - 0.15f);

  bride.SetPosition({0, 0, 60});  // off the ground (as over a hole): no shadow
  EXPECT_TRUE(Near(At(Frame(), {0, 0.01f, 6}), Color{0.8f, 0.8f, 0.8f, 1}));

  // Whatever an animator moves is a character too, with one shadow for all its parts.
  SceneObject& groom = engine.CreateObject("Groom");
  groom.AddComponent<Animator>();
  groom.SetPosition({-2, 0, 8});
  groom.CreateChild("Head").AddComponent<Animator>();
  const Color below = At(Frame(), {-2, 0.01f, 8});
  EXPECT_LT(below.r, 0.8f - 0.15f);
  EXPECT_EQ(renderer->List().world.size(), 6u);
}

TEST_F(SceneRenderingTest, GradientSpritesBlendFromTopToBottomColour) {
  SceneObject& backdrop = engine.CreateObject("Backdrop");
  backdrop.SetPosition({0, 0, 40});
  auto material = MakeMaterial(Material::kSpritesGradientShader);
  material->SetColor(Material::TopColorId(), Color{0, 0, 1, 1});
  material->SetColor(Material::BottomColorId(), Color{1, 0, 0, 1});
  backdrop.AddComponent<SpriteRenderer>(MakeSprite("Gradient", {200, 200}), material);
  const Image frame = Frame();
  const Color top = frame.At(width / 2, height - 5), bottom = frame.At(width / 2, 5);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(bottom.r, bottom.b);
}

TEST_F(SceneRenderingTest, AGradientOnTheCameraIsTheSky) {
  AddRoad(50);
  auto material = MakeMaterial(Material::kSpritesGradientShader);
  material->SetColor(Material::TopColorId(), Color{0, 0.2f, 1, 1});
  material->SetColor(Material::BottomColorId(), Color{1, 0.8f, 0.6f, 1});
  camera->Owner().CreateChild("Sky").AddComponent<SpriteRenderer>(MakeSprite("Sky"), material);
  const Image frame = Frame();
  EXPECT_TRUE(Near(frame.At(width / 2, height - 1), Color{0, 0.2f, 1, 1}, 0.05f));
  EXPECT_TRUE(Near(frame.At(width / 2, 0), Color{1, 0.8f, 0.6f, 1}, 0.05f));
  EXPECT_TRUE(Near(At(frame, {0, 0, 8}), kRoad));  // the world is drawn over it
}

TEST_F(SceneRenderingTest, LabelsRenderTheirText) {
  const Image before = Frame();
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& title = canvas.CreateChild("Title");
  UIRect& rect = title.AddComponent<UIRect>();
  rect.sizeDelta = {900, 200};
  TextLabel& label = title.AddComponent<TextLabel>("COMPLETE!");
  label.fontSize = 120;
  label.color = Color::White();
  label.outlineColor = Color::Black();
  label.outlineWidth = 0.08f;
  const Image after = Frame();
  const ScreenRect area = rect.GetScreenRect();
  int white = 0, dark = 0;
  for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.Max().y); ++y) {
    for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.Max().x); ++x) {
      white += Near(after.At(x, y), Color::White(), 0.05f);
      dark += Near(after.At(x, y), Color::Black(), 0.05f);
      ASSERT_TRUE(Near(before.At(x, y), kSky));
    }
  }
  EXPECT_GT(white, 1000);  // letters' fill
  EXPECT_GT(dark, 300);    // and their outline
  EXPECT_TRUE(Near(after.At(5, 5), kSky));  // nothing outside the label changed
}

// Pixels along a slanted edge between two flat colours: with multisampling some take a
// blend of both, without it every pixel is one or the other.
int BlendedEdgePixels(const Image& frame, const Color& a, const Color& b) {
  int blended = 0;
  for (int y = 0; y < frame.height; y += 3) {
    for (int x = 0; x < frame.width; ++x) {
      const Color c = frame.At(x, y);
      if (!Near(c, a, 0.04f) && !Near(c, b, 0.04f)) ++blended;
    }
  }
  return blended;
}

TEST_F(SceneRenderingTest, EdgesAreSmoothWithMultisamplingAndHardWithout) {
  const auto tiltedBox = [&] {
    SceneObject& box = engine.CreateObject("Box");
    box.SetPosition({0, 2, 10});
    box.SetEulerAngles({0, 0, 17});
    box.SetLocalScale({4, 4, 0.1f});
    box.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial(Material::kUnlitShader, kMarker));
  };
  tiltedBox();
  ASSERT_GE(renderer->Samples(), 2) << "the software renderer offers multisampling";
  const int smooth = BlendedEdgePixels(Frame(), kSky, kMarker);
  UseRenderer(0);
  EXPECT_EQ(renderer->Samples(), 0);
  const int hard = BlendedEdgePixels(Frame(), kSky, kMarker);
  EXPECT_GT(smooth, 100);
  EXPECT_EQ(hard, 0);
}

TEST_F(SceneRenderingTest, ASoftwareRasteriserDrawsWithoutMultisamplingUnlessAskedTo) {
  const std::string driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (driver.find("llvmpipe") == std::string::npos && driver.find("softpipe") == std::string::npos)
    GTEST_SKIP() << "the driver draws in hardware: " << driver;
  LogCapture log;
  SceneRenderer plain{SceneRendererSettings{}};
  EXPECT_EQ(plain.Samples(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Message, "draws in software"));
  AddRoad(50);
  renderer = std::make_unique<SceneRenderer>(SceneRendererSettings{});
  EXPECT_TRUE(Near(At(Frame(), {0, 0, 8}), kRoad));  // and draws all the same
}

TEST_F(SceneRenderingTest, AMultisampledFrameLandsInTheFramebufferItWasAskedFor) {
  AddRoad(50);
  const Image drawn = Frame();
  // A frame painted into a framebuffer of the caller's own is resolved there, not onto the screen.
  unsigned fbo = 0, colour = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<unsigned>(GL_FRAMEBUFFER_COMPLETE));
  renderer->Paint(width, height);
  const Image own = Image::ReadFramebuffer(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &fbo);
  EXPECT_TRUE(Near(own.At(width / 2, 40), drawn.At(width / 2, 40), 0.01f));
  EXPECT_TRUE(Near(own.At(10, height - 10), kSky));
}

TEST_F(SceneRenderingTest, SparksAreRoundSoftSpots) {
  const SceneObject& emitter = AddSpark({0, 1, 8});
  const Image frame = Frame();
  const Vec3 centre = camera->WorldToScreenPoint(emitter.Position());
  const Vec3 edge = camera->WorldToScreenPoint(emitter.Position() + Vec3{1.5f, 0, 0});
  const float radius = edge.x - centre.x;
  ASSERT_GT(radius, 20);
  const auto at = [&](float dx, float dy) {
    return frame.At(static_cast<int>(centre.x + dx * radius), static_cast<int>(centre.y + dy * radius));
  };
  EXPECT_TRUE(Near(at(0, 0), kMarker, 0.05f));       // solid in the middle
  EXPECT_TRUE(Near(at(0.95f, 0.95f), kSky, 0.02f));  // nothing in the corners of its quad
  const Color between = at(0.75f, 0);                 // and a soft edge between
  EXPECT_GT(between.g, kSky.g + 0.05f);
  EXPECT_LT(between.g, kMarker.g - 0.05f);
}

}  // namespace
}  // namespace lv

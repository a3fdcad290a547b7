// The culling index of renderers: a query returns what the camera's view holds within its
// range and nothing else; what moves is filed where it now is; a long mesh is filed part by
// part; renderers leave on disable and destroy and follow a new mesh.
#include "engine/render/CullingGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

namespace lv {
namespace {

class CullingGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = &engine.CreateObject("Camera").AddComponent<Camera>();
    camera->SetPixelSize(1000, 1000);  // 60 degrees both ways, looking along +z
  }

  MeshRenderer& Box(const char* name, const Vec3& at) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(at);
    return o.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial());
  }
  /// The renderers of the pieces a query with `range` returns, each once, in join order.
  std::vector<const Renderer*> Seen(float range) {
    pieces.clear();
    grid().Query(ViewVolume::Of(*camera, range), 0, pieces);
    std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<const Renderer*> out;
    for (const CullingGrid::Piece* p : pieces) {
      if (out.empty() || out.back() != p->renderer) out.push_back(p->renderer);
    }
    return out;
  }
  CullingGrid& grid() { return engine.Service<RenderRegistry>().Grid(); }

  Engine engine;
  Camera* camera = nullptr;
  std::vector<const CullingGrid::Piece*> pieces;
};

TEST_F(CullingGridTest, AQueryReturnsWhatTheViewHoldsWithinTheRange) {
  MeshRenderer& ahead = Box("Ahead", {0, 0, 20});
  Box("Behind", {0, 0, -20});
  Box("Beyond the range", {0, 0, 300});
  Box("Beside the view", {100, 0, 20});
  MeshRenderer& edge = Box("At the range", {0, 0, 100.4f});  // its near side is in range
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&ahead, &edge}));
  EXPECT_EQ(Seen(50), (std::vector<const Renderer*>{&ahead}));
  EXPECT_EQ(grid().PieceCount(), 5u);
}

TEST_F(CullingGridTest, WhatMovesIsFiledWhereItNowIs) {
  MeshRenderer& box = Box("Box", {0, 0, 20});
  SceneObject& carrier = engine.CreateObject("Carrier");
  SceneObject& rider = carrier.CreateChild("Rider");
  rider.SetLocalPosition({0, 0, 30});
  MeshRenderer& ridden = rider.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial());
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&box, &ridden}));
  const auto before = grid().CellOf({0, 0, 20});
  EXPECT_TRUE(grid().IsFiledIn(box, before));

  box.Owner().SetPosition({0, 0, 300});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&ridden}));
  EXPECT_FALSE(grid().IsFiledIn(box, before));
  EXPECT_TRUE(grid().IsFiledIn(box, grid().CellOf({0, 0, 300})));

  // Moving an ancestor moves what it carries.
  carrier.SetPosition({0, 0, -200});
  EXPECT_TRUE(Seen(100).empty());
  EXPECT_TRUE(grid().IsFiledIn(ridden, grid().CellOf({0, 0, -170})));
  carrier.SetPosition({0, 0, 0});
  box.Owner().SetPosition({0, 0, 40});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&box, &ridden}));

  // The camera turning round sees what was behind it.
  carrier.SetPosition({0, 0, -200});
  camera->Owner().SetRotation(glm::angleAxis(math::Pi, Vec3(0, 1, 0)));
  EXPECT_TRUE(Seen(100).empty());  // 170 away
  EXPECT_EQ(Seen(500), (std::vector<const Renderer*>{&ridden}));
}

TEST_F(CullingGridTest, ALongMeshIsFiledPartByPart) {
  // A strip 200 long along +z, laid down quad after quad as a road is.
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int i = 0; i <= 100; ++i) {
    vertices.push_back({-3, 0, 2.0f * i});
    vertices.push_back({3, 0, 2.0f * i});
    if (i == 0) continue;
    const uint32_t a = 2 * (i - 1), b = a + 1, c = a + 2, d = a + 3;
    indices.insert(indices.end(), {a, c, b, b, c, d});
  }
  auto strip = std::make_shared<Mesh>("Strip");
  strip->SetGeometry(vertices, indices);
  ASSERT_GE(strip->Parts().size(), 200 / Mesh::kPartReach);
  uint32_t next = 0;
  for (const MeshPart& part : strip->Parts()) {  // in order, every triangle once
    EXPECT_EQ(part.firstIndex, next);
    next += part.indexCount;
    EXPECT_LE(part.bounds.Size().z, Mesh::kPartReach);
  }
  EXPECT_EQ(next, indices.size());

  SceneObject& road = engine.CreateObject("Road");
  road.SetPosition({0, -1, 0});
  road.AddComponent<MeshRenderer>(strip, MakeMaterial());
  EXPECT_EQ(grid().PieceCount(), strip->Parts().size());
  Seen(50);
  ASSERT_FALSE(pieces.empty());
  for (const CullingGrid::Piece* p : pieces) {
    ASSERT_GE(p->part, 0);
    EXPECT_LE(p->bounds.Min().z, 50);
  }
  EXPECT_LT(pieces.size(), strip->Parts().size() / 2);

  // New triangles: new parts. A short mesh is one part.
  strip->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  ASSERT_EQ(strip->Parts().size(), 1u);
  Seen(50);
  EXPECT_EQ(grid().PieceCount(), 1u);
}

TEST_F(CullingGridTest, NothingIsFiledUntilSomeoneAsksForTheGrid) {
  // An engine that never draws (a headless run) keeps no grid and no watches.
  MeshRenderer& first = Box("First", {0, 0, 20});
  SceneObject& second = engine.CreateObject("Second");
  second.SetPosition({0, 0, 30});
  auto& sparks = second.AddComponent<ParticleSystem>();
  sparks.Play();
  EXPECT_EQ(first.Owner().GetPlacementObserver(PlacementWatcher::Drawing), nullptr);
  first.Owner().SetPosition({0, 0, 25});
  // Once asked for, it holds what was enabled before, in that order.
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&first, &sparks}));
  EXPECT_NE(first.Owner().GetPlacementObserver(PlacementWatcher::Drawing), nullptr);
  MeshRenderer& third = Box("Third", {0, 0, 40});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&first, &sparks, &third}));
}

TEST_F(CullingGridTest, RenderersLeaveOnDisableAndDestroyAndFollowANewMesh) {
  MeshRenderer& box = Box("Box", {0, 0, 20});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&box}));
  EXPECT_NE(box.Owner().GetPlacementObserver(PlacementWatcher::Drawing), nullptr);
  box.SetEnabled(false);
  EXPECT_TRUE(Seen(100).empty());
  EXPECT_EQ(grid().PieceCount(), 0u);
  EXPECT_EQ(box.Owner().GetPlacementObserver(PlacementWatcher::Drawing), nullptr);
  box.SetEnabled(true);
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&box}));

  box.SetMesh(nullptr);  // nothing to draw
  EXPECT_TRUE(Seen(100).empty());
  auto wide = std::make_shared<Mesh>("Wide");
  wide->SetGeometry({{-300, 0, 0}, {300, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  box.Owner().SetPosition({300, 0, 20});  // out of view, but the new mesh reaches in
  box.SetMesh(wide);
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&box}));

  box.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_TRUE(Seen(100).empty());
  EXPECT_EQ(grid().PieceCount(), 0u);
}

TEST_F(CullingGridTest, ARendererJoiningWhereOneLeftIsFollowedAndTheOneThatLeftIsNot) {
  MeshRenderer& taken = Box("Taken pick-up", {0, 0, 20});
  MeshRenderer& other = Box("Other", {0, 0, 60});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&taken, &other}));
  taken.SetEnabled(false);  // leaves; its entry waits for the next to join
  MeshRenderer& shown = Box("Veil part", {0, 0, 300});
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&other}));
  EXPECT_EQ(grid().PieceCount(), 2u);
  EXPECT_EQ(taken.Owner().GetPlacementObserver(PlacementWatcher::Drawing), nullptr);

  shown.Owner().SetPosition({0, 0, 30});  // the newcomer's moves are heard of
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&other, &shown}));
  taken.Owner().SetPosition({0, 0, 40});  // the one that left is not filed again
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&other, &shown}));
  EXPECT_FALSE(grid().IsFiledIn(taken, grid().CellOf({0, 0, 40})));

  shown.SetEnabled(false);  // the same entries go round again
  taken.SetEnabled(true);
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&other, &taken}));
  other.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_EQ(Seen(100), (std::vector<const Renderer*>{&taken}));
  EXPECT_EQ(grid().PieceCount(), 1u);
}

}  // namespace
}  // namespace lv

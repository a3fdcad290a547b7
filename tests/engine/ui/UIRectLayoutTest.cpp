// UIRect: anchors, pivots, offsets and the canvas scale give the expected screen rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "tests/TestName.h"

namespace lv {
namespace {

// Checks that anchors, pivot, position and size give the right pixel rectangle, against numbers
// worked out by hand. The table cases fill one UIRect and read it at two screen sizes, while the
// tests after them cover nesting, edge offsets, reparenting and the canvas scale. Rectangles are
// read straight after a change, without a tick, so new field values and screen sizes must take
// effect at once. The origin is the lower-left corner and y grows upwards.
struct LayoutCase {
  const char* name;
  // The cases fill this struct by position, so changing the order of the fields would silently
  // swap values of the same type.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect atReference;  // 1080 x 1920
  ScreenRect atHalf;       // 540 x 960, scale 0.5
};

class UIRectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UIRectLayoutTest, RectangleAtTwoScreenSizes) {
  const LayoutCase& c = GetParam();
  Engine engine;
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  UIRect& rect = root.CreateChild("Element").AddComponent<UIRect>();
  rect.anchorMin = c.anchorMin;
  rect.anchorMax = c.anchorMax;
  rect.pivot = c.pivot;
  rect.anchoredPosition = c.anchoredPosition;
  rect.sizeDelta = c.sizeDelta;

  Input::Of(engine).SetScreen(1080, 1920, 400);
  EXPECT_EQ(rect.GetScreenRect(), c.atReference) << c.name;
  // The same element is measured again without being rebuilt. Half the screen halves the scale,
  // and with it each position and size.
  Input::Of(engine).SetScreen(540, 960, 400);
  EXPECT_EQ(rect.GetScreenRect(), c.atHalf) << c.name;
}

// The offset pivot case in full: the anchor point is (540, 960), and moved by (100, 0) it is (640,
// 960). The pivot lies 0.25 * 400 = 100 and 0.75 * 200 = 150 inside the box, so its corner is
// (540, 810). With spread anchors sizeDelta is added to the span: 1080 - 40 = 1040, leaving 20 on
// each side. Case names hold spaces and commas, which GoogleTest does not accept, so they pass
// through TestName.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIRectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                   {{440, 910}, {200, 100}}, {{220, 455}, {100, 50}}},
        LayoutCase{"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100},
                   {{10, 20}, {200, 100}}, {{5, 10}, {100, 50}}},
        LayoutCase{"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100},
                   {{870, 1800}, {200, 100}}, {{435, 900}, {100, 50}}},
        LayoutCase{"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80},
                   {{20, 40}, {1040, 1840}}, {{10, 20}, {520, 920}}},
        LayoutCase{"top bar stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 150},
                   {{0, 1740}, {1080, 150}}, {{0, 870}, {540, 75}}},
        LayoutCase{"offset pivot moves the box around the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f},
                   {100, 0}, {400, 200}, {{540, 810}, {400, 200}}, {{270, 405}, {200, 100}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return testing_names::TestName(info.param.name); });

TEST(UIRectTest, ChildrenArePlacedInTheirParentsRectangle) {
  Engine engine;
  Input::Of(engine).SetScreen(1080, 1920, 400);
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& panelObject = root.CreateChild("Panel");
  UIRect& panel = panelObject.AddComponent<UIRect>();
  panel.anchorMin = panel.anchorMax = panel.pivot = Vec2{0, 0};
  panel.anchoredPosition = {100, 100};
  panel.sizeDelta = {400, 400};
  UIRect& child = panelObject.CreateChild("Child").AddComponent<UIRect>();
  // The panel covers 100 to 500 on both axes. Anchors from 0.5 to 1 across and 0 to 0.5 up give
  // 300 to 500 and 100 to 300, and a zero sizeDelta adds nothing.
  child.anchorMin = {0.5f, 0};
  child.anchorMax = {1, 0.5f};
  child.sizeDelta = {0, 0};
  EXPECT_EQ(child.GetScreenRect(), (ScreenRect{{300, 100}, {200, 200}}));
  EXPECT_EQ(child.ParentRect(), &panel);
  EXPECT_EQ(child.Size(), Vec2(200, 200));
}

TEST(UIRectTest, EdgeOffsetsRewriteSizeAndPosition) {
  Engine engine;
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  UIRect& rect = root.CreateChild("E").AddComponent<UIRect>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.pivot = {0.5f, 0.5f};
  rect.SetOffsetMin({20, 30});
  // Setting one corner must leave the other where it was, although both are stored through the
  // same size and position.
  rect.SetOffsetMax({-40, -50});
  EXPECT_EQ(rect.OffsetMin(), Vec2(20, 30));
  EXPECT_EQ(rect.OffsetMax(), Vec2(-40, -50));
  // No screen size is set here, so this rests on the default one: 1080 - 20 - 40 = 1020 and 1920 -
  // 30 - 50 = 1840.
  EXPECT_EQ(rect.GetScreenRect(), (ScreenRect{{20, 30}, {1020, 1840}}));
}

TEST(UIRectTest, ReparentingKeepsTheScreenPlaceWhenAsked) {
  Engine engine;
  // At a scale of 0.5 a mix-up of pixels and canvas units while reparenting would show; at scale 1
  // it would not.
  Input::Of(engine).SetScreen(540, 960, 400);
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& a = root.CreateChild("A");
  UIRect& ra = a.AddComponent<UIRect>();
  ra.anchorMin = ra.anchorMax = Vec2{0, 0};
  ra.anchoredPosition = {300, 300};
  SceneObject& b = root.CreateChild("B");
  UIRect& rb = b.AddComponent<UIRect>();
  rb.SetAnchors({0.5f, 0.5f}, {1, 1});
  rb.sizeDelta = {0, 0};

  UIRect& moving = a.CreateChild("Moving").AddComponent<UIRect>();
  // Anchors that are spread make the size depend on the parent, so keeping the place means
  // recomputing both size and position.
  moving.anchorMin = {0.2f, 0.1f};
  moving.anchorMax = {0.6f, 0.9f};
  moving.anchoredPosition = {7, -3};
  const ScreenRect before = moving.GetScreenRect();
  moving.SetParent(&b, true);
  EXPECT_EQ(moving.ParentRect(), &rb);
  const ScreenRect after = moving.GetScreenRect();
  // Compared with a tolerance, because the values go through the new parent's anchors and back.
  EXPECT_NEAR(after.min.x, before.min.x, 1e-3);
  EXPECT_NEAR(after.min.y, before.min.y, 1e-3);
  EXPECT_NEAR(after.size.x, before.size.x, 1e-3);
  EXPECT_NEAR(after.size.y, before.size.y, 1e-3);

  const Vec2 kept = moving.anchoredPosition;
  // Here the numbers stay and the place on the screen may change, the reverse of the first move.
  moving.SetParent(&a, false);
  EXPECT_EQ(moving.anchoredPosition, kept) << "without keeping the place the values stay";
}

TEST(CanvasTest, MatchRuleBlendsWidthAndHeightLogarithmically) {
  Engine engine;
  Canvas& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
  Input::Of(engine).SetScreen(2160, 1920, 400);  // twice as wide, just as high
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
  canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
  canvas.matchWidthOrHeight = 0.5f;
  // The width ratio is 2 and the height ratio 1. Averaging their logarithms gives 2^0.5, about
  // 1.414, where a plain average would give 1.5.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), std::sqrt(2.0f));
}

}  // namespace
}  // namespace lv

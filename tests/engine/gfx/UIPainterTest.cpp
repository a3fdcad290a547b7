// The UI's triangles: fills cover the part of the rectangle they should, rings keep their
// width, text sits inside its rectangle by its alignment, groups fade what they hold.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/UIPainter.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISlider.h"

namespace lv {
namespace {

// Sums half the cross product of two edges for each three vertices. The absolute value makes the
// winding irrelevant. Triangles that overlap are counted twice, so the sum equals the covered area
// only while they don't, which is what lets these tests notice overlaps as well as gaps. An empty
// list gives 0.
float Area(const QuadList& q) {
  float area = 0;
  for (size_t i = 0; i + 2 < q.size(); i += 3) {
    const Vec2 a{q[i].position}, b{q[i + 1].position}, c{q[i + 2].position};
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Starts inside out, so the first vertex sets both corners. For an empty list lo stays above hi,
// so check that there are vertices before using the bounds.
struct Box {
  Vec2 lo{1e9f}, hi{-1e9f};
};
Box BoundsOf(const QuadList& q) {
  Box b;
  for (const QuadVertex& v : q) {
    b.lo = glm::min(b.lo, Vec2{v.position});
    b.hi = glm::max(b.hi, Vec2{v.position});
  }
  return b;
}

// Spans x 100 to 400 and y 200 to 300, with its centre at (250, 250). It is wider than tall, so a
// radial fill that confused angle with area would show.
const ScreenRect kRect{{100, 200}, {300, 100}};

TEST(UIPainterTest, FillsCoverTheirShareOfTheRectangle) {
  struct Case {
    UIImage::FillMethod method;
    float amount;
    float share;
  };
  // For the last case the ray at 45° leaves the centre and meets the top edge 50 up and 50 to the
  // right, so the triangle covers 50 * 50 / 2 = 1250 of the 30000 square pixels, not an eighth of
  // them. At quarter turns angle and area agree: 150 * 50 = 7500 is exactly 0.25.
  const Case cases[] = {
      {UIImage::FillMethod::None, 0.3f, 1.0f},          {UIImage::FillMethod::Horizontal, 0.25f, 0.25f},
      {UIImage::FillMethod::Horizontal, 0.0f, 0.0f},    {UIImage::FillMethod::Radial360, 0.5f, 0.5f},
      {UIImage::FillMethod::Radial360, 0.25f, 0.25f},   {UIImage::FillMethod::Radial360, 1.0f, 1.0f},
      {UIImage::FillMethod::Radial360, 0.125f, 1250.0f / 30000.0f},  // 45°: a triangle to the top edge
  };
  for (const Case& c : cases) {
    QuadList out;
    UIPainter::AddImage(out, kRect, Color::White(), c.method, c.amount);
    EXPECT_NEAR(Area(out), c.share * 300 * 100, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST(UIPainterTest, HorizontalFillGrowsFromTheLeftAndRadialFromTheTopClockwise) {
  QuadList bar;
  UIPainter::AddImage(bar, kRect, Color::White(), UIImage::FillMethod::Horizontal, 0.5f);
  const Box b = BoundsOf(bar);
  EXPECT_FLOAT_EQ(b.lo.x, 100);
  // Half of the width of 300 added to the left edge at 100.
  EXPECT_FLOAT_EQ(b.hi.x, 250);

  QuadList pie;  // a quarter clockwise from the top covers the upper right only
  UIPainter::AddImage(pie, kRect, Color::White(), UIImage::FillMethod::Radial360, 0.25f);
  const Box p = BoundsOf(pie);
  // The quarter is bounded by the centre (250, 250) and the top right corner (400, 300), because y
  // grows upwards.
  EXPECT_NEAR(p.lo.x, 250, 1e-3f);
  EXPECT_NEAR(p.lo.y, 250, 1e-3f);
  EXPECT_NEAR(p.hi.x, 400, 1e-3f);
  EXPECT_NEAR(p.hi.y, 300, 1e-3f);

  QuadList back;  // counter-clockwise: the upper left
  UIPainter::AddImage(back, kRect, Color::White(), UIImage::FillMethod::Radial360, 0.25f, false);
  EXPECT_NEAR(BoundsOf(back).hi.x, 250, 1e-3f);
  EXPECT_NEAR(BoundsOf(back).lo.x, 100, 1e-3f);
}

TEST(UIPainterTest, RingCoversItsBandOverItsProgress) {
  const ScreenRect square{{0, 0}, {200, 200}};
  QuadList full, half, none;
  UIPainter::AddRing(full, square, 20, 1, Color::White());
  UIPainter::AddRing(half, square, 20, 0.5f, Color::White());
  UIPainter::AddRing(none, square, 20, 0, Color::White());
  // The thickness is taken inwards from the outer radius of 100, which leaves an inner radius of
  // 80 and an area of about 11310. One percent is allowed because triangles can only follow the
  // circle with straight edges.
  const float band = math::Pi * (100 * 100 - 80 * 80);
  EXPECT_NEAR(Area(full), band, band * 0.01f);
  EXPECT_NEAR(Area(half), band * 0.5f, band * 0.01f);
  EXPECT_TRUE(none.empty());
  EXPECT_NEAR(BoundsOf(half).lo.x, 100, 1e-3f);  // the right half: clockwise from the top
}

class UIPainterTextTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to lay out text
  // with a font that did not load.
  void SetUp() override { ASSERT_TRUE(font.Load(LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf")) << font.Error(); }
  Font font;
};

TEST_F(UIPainterTextTest, TextSitsInsideItsRectangleByAlignment) {
  const ScreenRect wide{{0, 0}, {1000, 200}};
  for (TextAlignment a : {TextAlignment::TopLeft, TextAlignment::Center, TextAlignment::BottomRight}) {
    QuadList out;
    UIPainter::AddText(out, font, "LEVEL 3", wide, 40, a, Color::White(), Color::Clear(), 0);
    ASSERT_FALSE(out.empty());
    const Box b = BoundsOf(out);
    // The margin shrinks or grows with the text, from the size the glyphs were baked at to the 40
    // they are drawn at, so the allowance has to be scaled the same way.
    const float pad = 6.0f * 40 / font.BakeSize();  // glyph quads carry the distance field's margin
    EXPECT_GE(b.lo.x, -pad);
    EXPECT_LE(b.hi.x, 1000 + pad);
    EXPECT_GE(b.lo.y, -pad);
    EXPECT_LE(b.hi.y, 200 + pad);
    const float middle = (b.lo.x + b.hi.x) * 0.5f;
    // With y growing upwards the top of the rectangle is at 200, so text at the top is checked by
    // its high edge, and text at the bottom by its low one.
    if (a == TextAlignment::TopLeft) {
      EXPECT_LT(b.lo.x, 10);
      EXPECT_GT(b.hi.y, 160);
    } else if (a == TextAlignment::Center) {
      EXPECT_NEAR(middle, 500, 10);
      EXPECT_NEAR((b.lo.y + b.hi.y) * 0.5f, 100, 12);
    } else {
      EXPECT_GT(b.hi.x, 990);
      EXPECT_LT(b.lo.y, 40);
    }
  }
}

TEST_F(UIPainterTextTest, LinesStackDownAndOutlineIsCarriedToTheShader) {
  QuadList one, two;
  UIPainter::AddText(one, font, "AB", kRect, 30, TextAlignment::Top, Color::White(), Color::Black(), 0.1f);
  UIPainter::AddText(two, font, "AB\nAB", kRect, 30, TextAlignment::Top, Color::White(), Color::Black(), 0.1f);
  // The line break adds no quad of its own, so two equal lines take exactly twice the vertices of
  // one.
  EXPECT_EQ(two.size(), one.size() * 2);
  // Both texts start at the same top, so the distance from there to the bottom of the second line
  // is one line advance, 30 * 1.2 = 36, plus the height of the glyph quads in one line.
  EXPECT_NEAR(BoundsOf(one).hi.y - BoundsOf(two).lo.y, 30 * 1.2f + (BoundsOf(one).hi.y - BoundsOf(one).lo.y), 2);
  for (const QuadVertex& v : one) {
    EXPECT_EQ(v.shade, static_cast<float>(QuadShade::Text));
    EXPECT_GT(v.param, 0);
    EXPECT_EQ(v.outline, Color::Black());
  }
}

TEST_F(UIPainterTextTest, LabelsFadeWithTheirAlphaAndGroupsOutlineIncluded) {
  Engine engine;
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  root.AddComponent<UIGroup>().alpha = 0.5f;
  SceneObject& title = root.CreateChild("Title");
  title.AddComponent<UIRect>().sizeDelta = {600, 100};
  TextLabel& label = title.AddComponent<TextLabel>("WIN");
  label.color = Color{1, 1, 1, 0.5f};
  label.outlineColor = Color{0, 0, 0, 0.8f};
  label.outlineWidth = 0.1f;
  UIPainter painter;
  QuadList out;
  painter.Paint(engine, &font, out);
  // Three letters at two triangles, or six vertices, each.
  ASSERT_EQ(out.size(), 3u * 6);
  // The label's alpha of 0.5 times the group's 0.5. The outline is multiplied by both as well,
  // giving 0.8 * 0.25 = 0.2, so it cannot stay behind when the letters fade.
  EXPECT_FLOAT_EQ(out[0].colour.a, 0.25f);
  EXPECT_FLOAT_EQ(out[0].outline.a, 0.8f * 0.25f);
  label.color.a = 0;  // faded out: nothing of it shows
  out.clear();
  painter.Paint(engine, &font, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(UIPainterTextTest, ALabelIsLaidOutAgainOnlyWhenItsTextSizeOrBoxChanges) {
  Engine engine;
  Input::Of(engine).SetScreen(1080, 1920, 320);  // the reference size: canvas scale 1
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& score = root.CreateChild("Score");
  UIRect& rect = score.AddComponent<UIRect>();
  rect.sizeDelta = {600, 100};
  TextLabel& label = score.AddComponent<TextLabel>("12");
  label.fontSize = 40;
  UIPainter painter;
  // What the painter draws must be what laying the label out afresh gives.
  const auto paintsAsFresh = [&](size_t layouts) {
    QuadList painted, fresh;
    painter.Paint(engine, &font, painted);
    UIPainter::AddText(fresh, font, label.text, rect.GetScreenRect(), label.fontSize, label.alignment,
                       label.DrawColor(), label.outlineColor, label.outlineWidth);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(painted.size(), fresh.size());
    for (size_t i = 0; i < painted.size(); ++i) {
      // Exact equality is meant: glyphs that were kept must be the very ones a new layout would
      // give.
      EXPECT_EQ(painted[i].position, fresh[i].position) << i;
      EXPECT_EQ(painted[i].colour, fresh[i].colour) << i;
    }
    EXPECT_EQ(painter.TextLayouts(), layouts);
  };
  paintsAsFresh(1);
  paintsAsFresh(1);  // nothing changed: the kept glyphs
  label.color = Color{1, 0, 0, 0.5f};
  paintsAsFresh(1);  // a colour is not a layout
  // The same length as before, so comparing lengths alone would miss this change.
  label.text = "13";
  paintsAsFresh(2);
  label.text = "1300";
  paintsAsFresh(3);
  label.fontSize = 60;
  paintsAsFresh(4);
  // Moving the label without resizing it counts as a new layout too, since the box is compared in
  // screen coordinates.
  rect.anchoredPosition = {50, -20};
  paintsAsFresh(5);
  label.alignment = TextAlignment::BottomRight;
  paintsAsFresh(6);
  paintsAsFresh(6);
}

TEST(UIPainterTest, CanvasDrawsImagesSliderFillsAndGroupsOpacity) {
  Engine engine;
  Input::Of(engine).SetScreen(540, 960, 320);  // half the reference: canvas scale 0.5
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  root.AddComponent<UIGroup>().alpha = 0.5f;
  SceneObject& panel = root.CreateChild("Panel");
  UIRect& panelRect = panel.AddComponent<UIRect>();
  // At a canvas scale of 0.5 this becomes 200 by 100 pixels.
  panelRect.sizeDelta = {400, 200};
  panel.AddComponent<UIImage>().color = Color::Red();
  SceneObject& bar = panel.CreateChild("Fill");
  UIRect& barRect = bar.AddComponent<UIRect>();
  barRect.sizeDelta = {400, 40};
  bar.AddComponent<UIImage>().color = Color::Green();
  UISlider& slider = panel.AddComponent<UISlider>();
  slider.fillRect = &barRect;
  // The slider cuts its fill to half the width: the bar's 400 by 40 units are 200 by 20 pixels, of
  // which 100 by 20 are drawn.
  slider.SetValue(0.5f);

  UIPainter painter;
  QuadList out;
  // No font is needed, as this canvas holds no text.
  painter.Paint(engine, nullptr, out);
  ASSERT_EQ(out.size(), 12u);  // the panel, then its fill on top
  // Each image takes six vertices and a parent comes before its children, so the first six are the
  // panel and the rest the bar drawn over it.
  EXPECT_NEAR(Area(QuadList(out.begin(), out.begin() + 6)), 200 * 100, 1);
  EXPECT_NEAR(Area(QuadList(out.begin() + 6, out.end())), 100 * 20, 1);
  EXPECT_FLOAT_EQ(out[0].colour.a, 0.5f);
  EXPECT_EQ(out[6].colour.g, 1);

  bar.SetActive(false);
  out.clear();
  painter.Paint(engine, nullptr, out);
  // Switching the object off removes the bar alone; its parent is still drawn.
  EXPECT_EQ(out.size(), 6u);
}

}  // namespace
}  // namespace lv

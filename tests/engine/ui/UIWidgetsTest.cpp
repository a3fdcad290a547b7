// Graphics, sliders, labels, fitting, opacity down the tree, UI tweens and the log console.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/ProgressRing.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITweens.h"

namespace lv {
namespace {

// Sets up widgets in code and reads back their colours, sizes, values and text, without drawing
// anything. Most results can be read at once, but fitting, tweens and the refresh of a running
// console need an Engine::Tick first. Log is reached through static calls and not through an
// engine, so the console test puts back the setting it changes.
TEST(UIWidgetsTest, OpacityMultipliesDownTheTree) {
  Engine engine;
  SceneObject& outer = engine.CreateObject("Outer");
  outer.AddComponent<UIGroup>().alpha = 0.5f;
  SceneObject& inner = outer.CreateChild("Inner");
  inner.AddComponent<UIGroup>().alpha = 0.5f;
  UIImage& image = inner.CreateChild("Image").AddComponent<UIImage>();
  image.color = Color{1, 0, 0, 0.8f};
  // The groups alone give 0.5 * 0.5 = 0.25. The image's own 0.8 comes in only with DrawColor, 0.8
  // * 0.25 = 0.2, and the colour channels are left as they are.
  EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(image.Owner()), 0.25f);
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(image.DrawColor().r, 1);
}

TEST(UIWidgetsTest, ValuesAreClampedToTheirRanges) {
  Engine engine;
  SceneObject& o = engine.CreateObject("O");
  UIImage& image = o.AddComponent<UIImage>();
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(-1);
  EXPECT_EQ(image.FillAmount(), 0);
  ProgressRing& ring = o.AddComponent<ProgressRing>();
  ring.SetProgress(2);
  EXPECT_EQ(ring.Progress(), 1);
  UISlider& slider = o.AddComponent<UISlider>();
  std::vector<float> changes;
  const Subscription changesListener = slider.OnValueChanged.Subscribe(&changes, [&](float v) { changes.push_back(v); });
  slider.SetValue(0.5f);
  // Setting the value it already has raises no event, and 7 is clamped before listeners see it, so
  // just 0.5 and 1 are recorded.
  slider.SetValue(0.5f);
  slider.SetValue(7);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
}

TEST(UIWidgetsTest, LabelPreferredSizeFollowsTheDocumentedMetric) {
  TextLabel label;
  label.fontSize = 40;
  // Empty text has no height either; it does not count as one blank line.
  EXPECT_EQ(label.PreferredSize(), Vec2(0, 0));
  label.text = "Level 12";
  EXPECT_EQ(label.PreferredSize(), Vec2(8 * 20, 48));
  label.text = "ab\nabcd";
  EXPECT_EQ(label.PreferredSize(), Vec2(4 * 20, 2 * 48));
  label.text = "\xC3\xA9t\xC3\xA9";  // three code points in five bytes
  EXPECT_EQ(label.PreferredSize().x, 3 * 20);
}

// Stands in for the drawn font: every line measures 7 units per byte.
class WideMetrics : public ITextMetrics {
 public:
  // Ignores the font size, so its widths cannot be mistaken for the built-in ones: four bytes give
  // 28 here against 80 there.
  float LineWidth(std::string_view line, float) const override { return 7.0f * static_cast<float>(line.size()); }
};

TEST(UIWidgetsTest, InstalledMetricsMeasureTheLinesInstead) {
  Engine engine;
  WideMetrics wide;
  SceneObject& o = engine.CreateObject("Label");
  TextLabel& label = o.AddComponent<TextLabel>("ab\nabcd");
  label.fontSize = 40;
  // Takes a plain pointer, so the metrics object must outlive its use. Passing nullptr brings the
  // built-in measure back, and the line height is the same under both.
  TextMetrics::Of(engine).Install(&wide);
  EXPECT_EQ(label.PreferredSize(), Vec2(28, 2 * 48)) << "the widest line, as the metrics say";
  TextMetrics::Of(engine).Install(nullptr);
  EXPECT_EQ(label.PreferredSize(), Vec2(80, 2 * 48));
}

TEST(UIWidgetsTest, FitterSizesTheRectangleToItsContent) {
  Engine engine;
  SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& o = root.CreateChild("Label");
  UIRect& rect = o.AddComponent<UIRect>();
  rect.SetAnchors({0, 0.5f}, {0.5f, 0.5f});  // anchors spread horizontally: size is still the content's
  TextLabel& label = o.AddComponent<TextLabel>("abcd");
  label.fontSize = 50;
  ContentSizeFitter& fitter = o.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  engine.Tick(1.0f / 60);
  // Four characters at size 50 are 4 * 25 = 100 wide. The anchors span half the canvas, 540 of
  // 1080, so the fitter has to arrive at a sizeDelta of 100 - 540 = -440, not 100.
  EXPECT_FLOAT_EQ(rect.Size().x, 100);
  EXPECT_FLOAT_EQ(rect.Size().y, 100) << "an unconstrained axis keeps its size";
  label.text = "abcdefgh";
  engine.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(rect.Size().x, 200);
}

TEST(UIWidgetsTest, TweensDriveAnchoredPositionAndOpacity) {
  Engine engine;
  SceneObject& o = engine.CreateObject("O");
  UIRect& rect = o.AddComponent<UIRect>();
  UIGroup& group = o.AddComponent<UIGroup>();
  TextLabel& label = o.AddComponent<TextLabel>("x");
  TweenAnchoredPosition(rect, {100, 50}, 0.5f);
  TweenAlpha(group, 0, 0.5f);
  TweenAlpha(label, 0.25f, 0.5f).SetEase(Ease::Linear);
  // One large step to half time: the label's linear fade from 1 to 0.25 stands at 0.625, while
  // ease-out has the position at about 75.
  engine.Tick(0.25f);
  EXPECT_GT(rect.anchoredPosition.x, 50) << "default easing runs ahead of linear";
  EXPECT_FLOAT_EQ(label.Alpha(), 0.625f);
  // Goes on to 1 s, twice the duration, so the values must stop exactly at their ends.
  for (int i = 0; i < 3; ++i) engine.Tick(0.25f);
  EXPECT_EQ(rect.anchoredPosition, Vec2(100, 50));
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(label.Alpha(), 0.25f);
}

TEST(UIWidgetsTest, LogConsoleShowsTheLastLines) {
  Engine engine;
  Log::SetConsoleEnabled(false);
  for (int i = 0; i < 20; ++i) Log::Message("line " + std::to_string(i));
  Log::Error("boom");
  SceneObject& o = engine.CreateObject("Console");
  // Kept inactive while it is set up, so that lineCount is already 3 when the console first runs.
  // Activating it then fills the label without a tick.
  o.SetActive(false);
  TextLabel& label = o.AddComponent<TextLabel>();
  LogConsole& console = o.AddComponent<LogConsole>();
  console.lineCount = 3;
  o.SetActive(true);
  EXPECT_EQ(label.text, "line 18\nline 19\nError: boom");
  Log::Message("later");
  // Once the console is running, a new line shows after the next frame and pushes out the oldest.
  engine.Tick(1.0f / 60);
  EXPECT_EQ(label.text, "line 19\nError: boom\nlater");
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace lv

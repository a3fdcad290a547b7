// AdvancedSizeFitter keeps content fitting within limits; DebugConsoleActivation toggles
// the log console after a 4-second hold of real time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/ui/AdvancedSizeFitter.h"
#include "game/ui/DebugConsoleActivation.h"

namespace lv {
namespace {

// There is no maximum in a case because the tests leave the fitter's own in place, and that limits
// the width to 250.
struct FitCase {
  float preferredWidth;
  Vec2 minSize;
  float expectedWidth;
};

class AdvancedSizeFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AdvancedSizeFitterTest, FittedSizeStaysWithinTheLimits) {
  Engine engine;
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& o = canvas.CreateChild("Panel");
  // The object stays inactive while it is put together, so the fitter first runs on activation,
  // with its modes and minimum already set.
  o.SetActive(false);
  UIRect& rect = o.AddComponent<UIRect>();
  o.AddComponent<LayoutElement>().preferredSize = Vec2{GetParam().preferredWidth, 40};
  AdvancedSizeFitter& fitter = o.AddComponent<AdvancedSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.m_minSize = GetParam().minSize;
  o.SetActive(true);
  EXPECT_EQ(fitter.m_rect, &rect);
  // Checked before any tick: activation alone has to find the rectangle and fit it.
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, GetParam().expectedWidth);
  engine.Tick(0.01f);
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, GetParam().expectedWidth) << "and again after each frame's fit";
  EXPECT_FLOAT_EQ(rect.sizeDelta.y, 40);
}

// One case for each outcome: 400 is cut to the maximum of 250, 0 is raised to the minimum of 100,
// and 180 lies between the limits and is kept.
INSTANTIATE_TEST_SUITE_P(Cases, AdvancedSizeFitterTest,
                         ::testing::Values(FitCase{400, {0, 0}, 250}, FitCase{0, {100, 0}, 100},
                                           FitCase{180, {100, 0}, 180}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           const FitCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are written as whole numbers: Preferred400Min0x0.
                           return "Preferred" + std::to_string(static_cast<int>(c.preferredWidth)) + "Min" +
                                  std::to_string(static_cast<int>(c.minSize.x)) + "x" +
                                  std::to_string(static_cast<int>(c.minSize.y));
                         });

TEST(AdvancedSizeFitterTextTest, LabelTextDrivesTheWidthUpToTheMaximum) {
  Engine engine;
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& o = canvas.CreateChild("Bubble");
  UIRect& rect = o.AddComponent<UIRect>();
  TextLabel& label = o.AddComponent<TextLabel>("Hi");
  label.fontSize = 40;
  AdvancedSizeFitter& fitter = o.AddComponent<AdvancedSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  engine.Tick(0.01f);
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, 40);  // two characters of half an em
  // These 26 characters at 20 units each would need 520, so the maximum of 250 takes over.
  label.text = "A much longer line of text";
  engine.Tick(0.01f);
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, 250);
}

class DebugConsoleActivationTest : public ::testing::Test {
 protected:
  DebugConsoleActivationTest() {
    Input::Of(engine).SetScreen(1080, 1920, 400);
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = canvas.CreateChild("Corner");
    UIRect& r = area.AddComponent<UIRect>();
    // Anchors and pivot at zero place the 200 by 200 area at the screen's origin, so the touch at
    // (50, 50) in Hold lands inside it.
    r.anchorMin = r.anchorMax = r.pivot = Vec2{0, 0};
    r.sizeDelta = Vec2{200, 200};
    area.AddComponent<UIImage>();
    toggle = &area.AddComponent<DebugConsoleActivation>();
    SceneObject& consoleObject = engine.CreateObject("Console");
    consoleObject.AddComponent<TextLabel>();
    toggle->debugLogManager = &consoleObject.AddComponent<LogConsole>();
    // The console starts hidden, so one toggle shows it and a second hides it again.
    consoleObject.SetActive(false);
  }
  // Holds a press on the switch for `seconds` of real time, in frames of 0.1 s.
  void Hold(float seconds) {
    Input::Of(engine).PressTouch(0, {50, 50});
    engine.Tick(0.1f);
    // Counting starts at 1 because the frame above already ran: 3.9 s is 39 frames in all and 4.1
    // s is 41, one on each side of the limit.
    for (int i = 1; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Tick(0.1f);
    Input::Of(engine).ReleaseTouch(0);
    // This frame lets the release be seen, so a following Hold begins a new press.
    engine.Tick(0.1f);
  }
  bool Shown() const { return toggle->debugLogManager->Owner().ActiveSelf(); }

  Engine engine;
  DebugConsoleActivation* toggle = nullptr;
};

TEST_F(DebugConsoleActivationTest, AFourSecondHoldTogglesAndAShorterOneDoesNot) {
  Hold(3.9f);
  EXPECT_FALSE(Shown());
  Hold(4.1f);
  EXPECT_TRUE(Shown());
  // The state carries over from the hold before, so the same length of press now hides the
  // console.
  Hold(4.1f);
  EXPECT_FALSE(Shown());
}

TEST_F(DebugConsoleActivationTest, TheHoldCountsRealTimeEvenWhenTheGameIsFrozen) {
  // A scale of 0 stops game time while each tick still brings 0.1 s of real time. A hold measured
  // in game time would never end.
  engine.GetTime().SetTimeScale(0);
  Hold(4.1f);
  EXPECT_TRUE(Shown());
}

TEST_F(DebugConsoleActivationTest, HoldingLongerTogglesOnlyOnce) {
  // Nine seconds hold two spans of four. A switch that repeated would toggle twice and end up
  // hidden.
  Hold(9);
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace lv

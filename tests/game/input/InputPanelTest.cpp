// InputPanel and InputManager: a touch pressed, moved and released on the panel gives the
// start / move / end / tap / swipe sequence in the right units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "tests/TestName.h"

namespace lv {
namespace {

// Plays finger input through the engine and checks the gesture events that come out. A test
// presses, moves or releases a touch on Input and then runs a frame, in which the panel turns the
// touch into events. The fixture subscribes to them through the InputManager and records names and
// values in step, so a test can check order, count and units together. The last test leaves the
// fixture aside and checks how the manager finds its panel.
constexpr float kDpi = 100;  // 100 pixels to the inch keeps the numbers readable

// The panel is stretched over the whole canvas, so a touch at any screen position used in these
// tests lands on it.
class InputPanelTest : public ::testing::Test {
 protected:
  InputPanelTest() {
    // The console setting belongs to Log and not to this engine, so the destructor has to switch
    // it back on for the tests that follow.
    Log::SetConsoleEnabled(false);
    Input::Of(engine).SetScreen(1080, 1920, kDpi);
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panelObject = canvas.CreateChild("InputPanel");
    panelObject.AddComponent<UIRect>().Stretch();
    panelObject.AddComponent<UIImage>();
    panel = &panelObject.AddComponent<InputPanel>();
    manager = &engine.CreateObject("InputManager").AddComponent<InputManager>();

    // The manager looks its panel up on demand, which is why the panel is built before anything
    // subscribes here.
    InputManager& m = *InputManager::Instance();
    subscriptions.push_back(m.OnInputStart.Subscribe(this, [this](Vec2 p) { Record("start", p); }));
    subscriptions.push_back(m.OnInputEnd.Subscribe(this, [this](Vec2 p) { Record("end", p); }));
    subscriptions.push_back(m.OnInputMove.Subscribe(this, [this](Vec2 p) { Record("move", p); }));
    // Only counted, so these events do not show up in the expected call lists.
    subscriptions.push_back(m.OnInputMovePosition.Subscribe(this, [this](Vec2) { ++movePositions; }));
    subscriptions.push_back(m.OnTap.Subscribe(this, [this](Vec2 p) { Record("tap", p); }));
    subscriptions.push_back(m.OnSwipeCompleteWithPointerUp.Subscribe(this, [this](Vec2 p) { Record("swipeUp", p); }));
    // A swipe adds to all three lists, but directions grows by swipes alone, so its indices do not
    // match those of calls.
    subscriptions.push_back(m.OnSwipe.Subscribe(this, [this](Vec2 p, SwipeDirection d) {
      Record("swipe", p);
      directions.push_back(d);
    }));
  }
  ~InputPanelTest() override { Log::SetConsoleEnabled(true); }

  // Both lists grow together: values[i] is the argument of the event named in calls[i].
  void Record(const char* what, Vec2 value) {
    calls.push_back(what);
    values.push_back(value);
  }
  // Touch changes made on Input reach the panel during the tick, so each step of a gesture is
  // followed by one frame.
  void Frame() { engine.Tick(1.0f / 60); }

  Engine engine;
  InputPanel* panel = nullptr;
  InputManager* manager = nullptr;
  std::vector<std::string> calls;
  std::vector<Vec2> values;
  std::vector<SwipeDirection> directions;
  int movePositions = 0;
  std::vector<Subscription> subscriptions;  // not an engine object: its handlers end with it
};

TEST_F(InputPanelTest, TouchWithoutMovingIsATap) {
  Input& input = Input::Of(engine);
  input.PressTouch(0, {200, 300});
  Frame();
  EXPECT_TRUE(manager->HasInputStarted());
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_FALSE(manager->HasInputStarted());
  // The press frame gives start and a first move, the held frame a second move, and the release
  // frame end and tap.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "move", "move", "end", "tap"}));
  EXPECT_EQ(movePositions, 2);
  EXPECT_EQ(values[0], Vec2(2, 3)) << "start is in inches";
  EXPECT_EQ(values[1], Vec2(0, 0)) << "a held, still finger still moves by zero";
  EXPECT_EQ(values[4], Vec2(200, 300)) << "a tap is in pixels";
}

TEST_F(InputPanelTest, SwipeIsReportedOnceAndCompletesOnRelease) {
  Input& input = Input::Of(engine);
  input.PressTouch(0, {200, 300});
  Frame();
  input.MoveTouch(0, {215, 300});  // 0.15 inch to the right
  Frame();
  input.MoveTouch(0, {260, 300});
  Frame();
  input.ReleaseTouch(0);
  Frame();
  // By frame: start and move on the press, move and swipe at 215, only a move at 260 because the
  // swipe was already reported, then end and swipeUp on release.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "move", "move", "swipe", "move", "end", "swipeUp"}));
  EXPECT_EQ(directions, std::vector<SwipeDirection>{SwipeDirection::Right});
  EXPECT_EQ(values[3], Vec2(215, 300)) << "a swipe is in pixels";
  // 15 pixels at 100 to the inch. Index 2 is the second move, since the press frame already gave a
  // zero move at index 1.
  EXPECT_NEAR(values[2].x, 0.15f, 1e-5f);
}

TEST_F(InputPanelTest, SwipeThatReturnsBeforeReleaseRaisesNeitherTapNorCompletion) {
  Input& input = Input::Of(engine);
  input.PressTouch(0, {200, 300});
  Frame();
  input.MoveTouch(0, {200, 330});
  Frame();
  // The finger is back within one pixel of where it started. The swipe up was already reported, so
  // the release is no tap, and it is too close to the start to complete the swipe.
  input.MoveTouch(0, {201, 300});
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_EQ(directions, std::vector<SwipeDirection>{SwipeDirection::Up});
  EXPECT_EQ(calls.back(), "end");
}

struct SwipeCase {
  Vec2 move;  // pixels = hundredths of an inch
  SwipeDirection expected;
};

// Combines the panel fixture with a parameter, so each case runs on a fresh engine and panel.
class SwipeDirectionTest : public InputPanelTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirectionTest, DominantAxisAndDistanceDecide) {
  Input& input = Input::Of(engine);
  input.PressTouch(0, {500, 500});
  Frame();
  // Starting from (500, 500) keeps every offset in the table on the screen.
  input.MoveTouch(0, Vec2{500, 500} + GetParam().move);
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_EQ(directions, std::vector<SwipeDirection>{GetParam().expected});
}

// The enum value indexes the names array, so the array must keep the order of SwipeDirection. The
// move is part of the name because googletest needs unique names and Right and Left occur twice.
std::string SwipeCaseName(const ::testing::TestParamInfo<SwipeCase>& info) {
  const char* names[] = {"Undefined", "Left", "Right", "Up", "Down"};
  const SwipeCase& c = info.param;
  return testing_names::TestName(std::string(names[static_cast<int>(c.expected)]) + " from " +
                                 std::to_string(static_cast<int>(c.move.x)) + " " +
                                 std::to_string(static_cast<int>(c.move.y)));
}

// Equal axes count as horizontal: (12, 12) is Right and (-12, -12) is Left. (8, 7) still raises a
// swipe, but neither axis is long enough to name a direction.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeDirectionTest,
                         ::testing::Values(SwipeCase{{15, 0}, SwipeDirection::Right},
                                           SwipeCase{{-15, 0}, SwipeDirection::Left},
                                           SwipeCase{{0, 15}, SwipeDirection::Up},
                                           SwipeCase{{0, -15}, SwipeDirection::Down},
                                           SwipeCase{{8, 7}, SwipeDirection::Undefined},
                                           SwipeCase{{12, 12}, SwipeDirection::Right},
                                           SwipeCase{{-12, -12}, SwipeDirection::Left}),
                         SwipeCaseName);

TEST_F(InputPanelTest, PerDirectionHooksFollowTheSwipe) {
  int rights = 0;
  int others = 0;
  // The returned subscriptions are kept in locals because a handler ends with its Subscription; a
  // dropped result would leave the counters at zero for the wrong reason.
  const Subscription rightListener = panel->OnSwipeRight.AddListener(&rights, [&] { ++rights; });
  const Subscription leftListener = panel->OnSwipeLeft.AddListener(&others, [&] { ++others; });
  const Subscription upListener = panel->OnSwipeUp.AddListener(&others, [&] { ++others; });
  const Subscription downListener = panel->OnSwipeDown.AddListener(&others, [&] { ++others; });
  Input& input = Input::Of(engine);
  input.PressTouch(0, {500, 500});
  Frame();
  input.MoveTouch(0, {530, 500});
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(others, 0);
}

TEST_F(InputPanelTest, ZeroDensityUsesTheFallbackAndStaysFinite) {
  Input& input = Input::Of(engine);
  // Dividing pixels by a density of zero would give infinite inches, so the fallback density has
  // to take its place.
  input.SetScreen(1080, 1920, 0);
  input.PressTouch(0, {320, 160});
  Frame();
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values[0], Vec2(320, 160) / Input::kFallbackDpi);
}

TEST_F(InputPanelTest, AuthoredListenersRunBeforeCodeListeners) {
  std::vector<std::string> order;
  // The code listener is added first on purpose: if registration order decided, "code" would come
  // out ahead of "authored".
  const Subscription codeListener = panel->OnTap.AddListener(&order, [&](Vec2) { order.push_back("code"); });
  const Subscription authoredListener =
      panel->OnTap.persistentListeners.Subscribe(&order, [&](Vec2) { order.push_back("authored"); });
  panel->OnPointerUp(PointerEventData{});  // a release without a swipe taps
  EXPECT_EQ(order, (std::vector<std::string>{"authored", "code"}));
}

TEST(InputManagerTest, PanelIsFoundLazilyAndAgainAfterItsDestruction) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  InputManager& manager = engine.CreateObject("InputManager").AddComponent<InputManager>();
  // With no panel in the scene the lookup gives null instead of failing.
  EXPECT_EQ(manager.InputPanel(), nullptr);
  int taps = 0;
  manager.OnTap.Unsubscribe(&taps);  // no panel: silently nothing
  SceneObject& first = engine.CreateObject("First");
  InputPanel& a = first.AddComponent<InputPanel>();
  EXPECT_EQ(manager.InputPanel(), &a);
  // Subscribing through the manager reaches the panel's own event, as the direct release on the
  // panel below shows.
  const Subscription tapsListener = manager.OnTap.Subscribe(&taps, [&](Vec2) { ++taps; });
  a.OnPointerUp(PointerEventData{});
  EXPECT_EQ(taps, 1);
  manager.OnTap.Unsubscribe(&taps);
  a.OnPointerUp(PointerEventData{});
  EXPECT_EQ(taps, 1);
  first.Destroy();
  // The tick completes the destruction. After it the manager must look again and find the second
  // panel, not hand out the first.
  engine.Tick(1.0f / 60);
  InputPanel& b = engine.CreateObject("Second").AddComponent<InputPanel>();
  EXPECT_EQ(manager.InputPanel(), &b);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace lv

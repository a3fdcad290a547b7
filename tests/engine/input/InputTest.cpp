// Input: fed events reach the touch list, the mouse and OnPointer at the input stage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace lv {
namespace {

TEST(InputTest, FedTouchesApplyAtTheInputStageInOrder) {
  Engine engine;
  Input& input = Input::Of(engine);
  std::vector<PointerAction> seen;
  const Subscription seenListener = input.OnPointer.Subscribe(&seen, [&](const PointerInput& e) { seen.push_back(e.action); });

  input.PressTouch(3, {100, 200});
  EXPECT_EQ(input.TouchCount(), 0) << "nothing changes before the input stage";
  engine.Tick(1.0f / 60);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].fingerId, 3);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);

  // Two moves in one frame leave the touch with the last position and the whole way since the
  // previous frame, (120, 205) - (100, 200) = (20, 5), while OnPointer still hears of each move.
  input.MoveTouch(3, {110, 200});
  input.MoveTouch(3, {120, 205});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(input.Touches()[0].position, Vec2(120, 205));
  EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(20, 5));
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);

  // A frame without events must clear the delta, or a resting finger would seem to go on moving.
  engine.Tick(1.0f / 60);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Touches()[0].deltaPosition, Vec2(0, 0));

  // No position is passed, so the touch ends where it last was.
  input.ReleaseTouch(3);
  engine.Tick(1.0f / 60);
  ASSERT_EQ(input.TouchCount(), 1) << "a released touch is readable during its release frame";
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input.Touches()[0].position, Vec2(120, 205));
  engine.Tick(1.0f / 60);
  EXPECT_EQ(input.TouchCount(), 0);
  // Dropping the ended touch from the list a frame later, like the frame at rest, sends nothing.
  EXPECT_EQ(seen, (std::vector<PointerAction>{PointerAction::Press, PointerAction::Move, PointerAction::Move,
                                              PointerAction::Release}));
}

TEST(InputTest, MouseIsNotATouch) {
  Engine engine;
  Input& input = Input::Of(engine);
  input.PressMouse({5, 6});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_TRUE(input.MouseHeld());
  EXPECT_EQ(input.MousePosition(), Vec2(5, 6));
  input.ReleaseMouse({7, 8});
  engine.Tick(1.0f / 60);
  EXPECT_FALSE(input.MouseHeld());
  EXPECT_EQ(input.MousePosition(), Vec2(7, 8));
}

TEST(InputTest, ZeroDensityFallsBackSoInchesStayFinite) {
  Engine engine;
  Input& input = Input::Of(engine);
  LogCapture log;
  input.SetScreen(720, 1280, 0);
  // The fallback changes only what Dpi returns; ReportedDpi keeps the raw 0 that was passed in.
  EXPECT_EQ(input.Dpi(), Input::kFallbackDpi);
  EXPECT_EQ(input.ReportedDpi(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dots per inch"));
  EXPECT_TRUE(std::isfinite(300.0f / input.Dpi()));
  // NaN needs its own check, because each ordered comparison with it is false and a test such as
  // dpi <= 0 would let it through.
  input.SetScreen(720, 1280, NAN);
  EXPECT_EQ(input.Dpi(), Input::kFallbackDpi);
  input.SetScreen(720, 1280, 401);
  EXPECT_EQ(input.Dpi(), 401);
}

TEST(InputTest, UnusableScreenSizeIsRefusedAndTheOldOneKept) {
  Engine engine;
  Input& input = Input::Of(engine);
  input.SetScreen(540, 960, 200);
  LogCapture log;
  input.SetScreen(0, -4, 200);
  // The call is refused as a whole, so width and height remain a matching pair.
  EXPECT_EQ(input.ScreenWidth(), 540);
  EXPECT_EQ(input.ScreenHeight(), 960);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "0 x -4"));
}

TEST(InputTest, EventsFedDuringTheStageWaitForTheNextOne) {
  Engine engine;
  Input& input = Input::Of(engine);
  int presses = 0;
  const Subscription pressesListener = input.OnPointer.Subscribe(&presses, [&](const PointerInput& e) {
    // Only the first press feeds another; without the count each press would cause the next, frame
    // after frame. The && keeps other actions from being counted.
    if (e.action == PointerAction::Press && ++presses == 1) input.PressTouch(1, {0, 0});
  });
  input.PressTouch(0, {0, 0});
  engine.Tick(1.0f / 60);
  // It would be 2 here if the stage also took in events that were fed while it ran.
  EXPECT_EQ(presses, 1);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace lv
